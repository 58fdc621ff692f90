# The library that starts an X server and the program and reads the window back; used by the end-to-end tests and the window benchmarks.
if(NOT TARGET e2e_harness)
  find_package(X11 REQUIRED)
  add_library(e2e_harness STATIC ${CMAKE_CURRENT_LIST_DIR}/harness.cpp)
  target_include_directories(e2e_harness PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(e2e_harness PUBLIC forms_core PRIVATE X11::X11 X11::Xdamage)
endif()
