/*
 * Lists ObjectForm's fields for the generic form-edit tracking as a compile-time tuple of member
 * pointers, so that code can visit each listed field of an ObjectForm in turn without naming it.
 */
#pragma once

// The object editor's form, field by field, for tracking what the author changed in it.

#include "project/object_form.h"
#include "window_kit/form_edits.h"

namespace ondrel::editor {

template <>
struct FormFields<ObjectForm> {
    using F = ObjectForm;
    // Only the fields named here are visited, in this order; a field added to ObjectForm must also
    // be added here to be included.
    static constexpr auto members = std::tuple{
        &F::name,        &F::hint,       &F::resobject,  &F::cursor,      &F::hotspotx,
        &F::hotspoty,    &F::hintx,      &F::hinty,      &F::invhotspotx, &F::invhotspoty,
        &F::perspective, &F::minsize,    &F::maxsize,    &F::walkspeed,   &F::collision,
        &F::extmask,     &F::constdepth, &F::depth,      &F::border,      &F::behinddepth,
        &F::frontdepth,  &F::animated,   &F::alpha,      &F::imagespeed,  &F::interval,
        &F::sprite,      &F::invsprite,  &F::dropsprite, &F::walkleft,    &F::walkright,
        &F::walkup,      &F::walkdown,   &F::standleft,  &F::standright,  &F::standup,
        &F::standdown};
};

}  // namespace ondrel::editor
