# tallyport_layer(NAME DEPS...) builds src/<NAME> into the library tp_<NAME> from every .cpp below it,
# so adding a file to a layer needs no edit here. Includes are written from src/: "link/TSerial.h".
function(tallyport_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(sources)
        add_library(tp_${name} STATIC ${sources})
        target_include_directories(tp_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(tp_${name} PUBLIC ${ARGN})
    else()
        add_library(tp_${name} INTERFACE)
        target_include_directories(tp_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(tp_${name} INTERFACE ${ARGN})
    endif()
endfunction()
