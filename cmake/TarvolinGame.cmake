# The game library (everything of the game but the program's entry point) and the program.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/app/*.cpp"
  "${CMAKE_SOURCE_DIR}/levels/*.cpp"
  "${CMAKE_SOURCE_DIR}/kitchen/*.cpp"
  "${CMAKE_SOURCE_DIR}/playing/*.cpp"
  "${CMAKE_SOURCE_DIR}/scenes/*.cpp")
list(FILTER GAME_SOURCES EXCLUDE REGEX "/app/(web_)?main\\.cpp$")
if(GAME_SOURCES)
  add_library(tarvolin_game STATIC ${GAME_SOURCES})
  target_include_directories(tarvolin_game PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(tarvolin_game PUBLIC tarvolin_engine)
  tarvolin_warnings(tarvolin_game)
endif()

# The program's own parts (options, replay scripts, state dump, headless runner, bot) live in
# app/program/ and app/CMakeLists.txt builds them with the executable.
if(EXISTS "${CMAKE_SOURCE_DIR}/app/CMakeLists.txt")
  add_subdirectory("${CMAKE_SOURCE_DIR}/app" "${CMAKE_BINARY_DIR}/app")
endif()
