# Precompiled system headers for the targets with many objects. Every object of the engine, the game and
# the unit tests parses the same standard, glm and GoogleTest headers; precompiled once per target they cost
# next to nothing per object. Only system headers go in, so a change to a project header never rebuilds a
# precompiled one. Off for the web build; VANTORRO_PCH=OFF shows an object that leans on them for an
# include it should write itself (the web build, part of make test, has none, so it catches those too).
option(VANTORRO_PCH "Precompile the common system headers of the large targets" ON)
set(VANTORRO_PCH_HEADERS <functional> <memory> <string> <string_view> <vector> <glm/glm.hpp>
    <glm/gtc/quaternion.hpp>)

# vantorro_precompile(target [more system headers...])
function(vantorro_precompile target)
  if(VANTORRO_PCH AND NOT EMSCRIPTEN)
    target_precompile_headers(${target} PRIVATE ${VANTORRO_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
