// Compile-time proof that every field list covers its record exactly, at the stored offsets.
#include "ondrel/record_codec.h"

// The proof needs a standard library with constexpr strings (the web build's has none).
#if __cpp_lib_constexpr_string >= 201907L
namespace ondrel::detail {
static_assert(LayoutIsExact<tactionrec>());
static_assert(LayoutIsExact<teventrec>());
static_assert(LayoutIsExact<troomobjrec>());
static_assert(LayoutIsExact<tzonerec>());
static_assert(LayoutIsExact<tpathrec>());
static_assert(LayoutIsExact<troomrec>());
static_assert(LayoutIsExact<tcursorrec>());
static_assert(LayoutIsExact<tmusicrec>());
static_assert(LayoutIsExact<tshellrec>());
static_assert(LayoutIsExact<tinvrec>());
static_assert(LayoutIsExact<tprefsrec>());
static_assert(LayoutIsExact<tobjrec>());
}  // namespace ondrel::detail
#endif
