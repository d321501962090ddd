# Our own targets build warning-free; third-party headers are included as SYSTEM.
# -Wno-missing-field-initializers: designated initialisers leave the rest at their defaults on
# purpose. -Wno-restrict: g++ 12 at -O2 reports std::string concatenation as an overlapping
# memcpy (GCC bug 105329), a false positive that would fail release builds only.
# The web build's clang reports in its own words: there warnings are shown, not fatal, since
# the desktop build is the one every change is checked against.
function(glow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
