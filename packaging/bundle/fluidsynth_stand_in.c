/* Takes the place of FluidSynth for the player of a game bundle. The bundle's MIDI music comes
 * rendered to waves, so its player never synthesizes MIDI; the system's SDL2_mixer is linked
 * against FluidSynth all the same. These are the calls the mixer makes, each failing as
 * FluidSynth does when it cannot start: the mixer then has no MIDI, and the bundle carries none
 * of FluidSynth's dependencies (JACK, GLib, readline, libsndfile, ...). */

#include <stddef.h>

#define FLUID_FAILED (-1)
#define FLUID_PLAYER_DONE 2

void* new_fluid_settings(void) { return NULL; }
void* new_fluid_synth(void* settings) { (void)settings; return NULL; }
void* new_fluid_player(void* synth) { (void)synth; return NULL; }
void delete_fluid_settings(void* settings) { (void)settings; }
void delete_fluid_synth(void* synth) { (void)synth; }
void delete_fluid_player(void* player) { (void)player; }

int fluid_settings_getnum(void* settings, const char* name, double* value) {
    (void)settings, (void)name, (void)value;
    return FLUID_FAILED;
}
int fluid_settings_setnum(void* settings, const char* name, double value) {
    (void)settings, (void)name, (void)value;
    return FLUID_FAILED;
}
void* fluid_synth_get_settings(void* synth) { (void)synth; return NULL; }
void fluid_synth_set_gain(void* synth, float gain) { (void)synth, (void)gain; }
int fluid_synth_sfload(void* synth, const char* file, int reset) {
    (void)synth, (void)file, (void)reset;
    return FLUID_FAILED;
}
int fluid_synth_write_float(void* synth, int len, void* l, int loff, int lincr, void* r, int roff,
                            int rincr) {
    (void)synth, (void)len, (void)l, (void)loff, (void)lincr, (void)r, (void)roff, (void)rincr;
    return FLUID_FAILED;
}
int fluid_synth_write_s16(void* synth, int len, void* l, int loff, int lincr, void* r, int roff,
                          int rincr) {
    (void)synth, (void)len, (void)l, (void)loff, (void)lincr, (void)r, (void)roff, (void)rincr;
    return FLUID_FAILED;
}
int fluid_player_add(void* player, const char* file) {
    (void)player, (void)file;
    return FLUID_FAILED;
}
int fluid_player_add_mem(void* player, const void* buffer, size_t len) {
    (void)player, (void)buffer, (void)len;
    return FLUID_FAILED;
}
int fluid_player_play(void* player) { (void)player; return FLUID_FAILED; }
int fluid_player_stop(void* player) { (void)player; return FLUID_FAILED; }
int fluid_player_set_loop(void* player, int loop) { (void)player, (void)loop; return FLUID_FAILED; }
int fluid_player_get_status(void* player) { (void)player; return FLUID_PLAYER_DONE; }
