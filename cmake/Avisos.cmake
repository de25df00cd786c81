# Warnings used by every target of the project.
function(kavrel_avisos objetivo)
  target_compile_options(${objetivo} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()
