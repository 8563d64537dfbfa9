# Builds the web app (the "web" preset) and installs the browser tests' npm packages when they are
# missing or older than the lock file.
#   cmake -DSOURCE_DIR=REPO -DNPM=npm -P build_web.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --preset web
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset web
                WORKING_DIRECTORY ${SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
set(installed ${SOURCE_DIR}/tests/web/node_modules/.package-lock.json)
if(NOT EXISTS ${installed} OR ${SOURCE_DIR}/tests/web/package-lock.json IS_NEWER_THAN ${installed})
  execute_process(COMMAND ${NPM} ci --no-audit --no-fund
                  WORKING_DIRECTORY ${SOURCE_DIR}/tests/web COMMAND_ERROR_IS_FATAL ANY)
endif()
