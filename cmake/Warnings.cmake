# Our own targets build warning-free; third-party headers are included as SYSTEM.
function(glow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # (designated initialisers leave the rest at their defaults on purpose)
endfunction()
