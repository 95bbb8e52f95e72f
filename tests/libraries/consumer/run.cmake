# Installs the libraries into a fresh prefix, builds the outside consumer against that prefix only,
# lays out an installation with the installer program and runs the consumer in it.
# Variables: BUILD (the project's build folder), SOURCE (this folder), WORK (a scratch folder),
# INSTALLER (the installer program), GENERATOR, CXX.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step} failed (${rc}):\n${out}")
  endif()
endfunction()

run(install ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)
# Only the installed prefix is searched: no path of the build or source tree is handed over.
run(configure ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${WORK}/prefix -DCMAKE_BUILD_TYPE=Debug)
run(build ${CMAKE_COMMAND} --build ${WORK}/build)

# The installer and the consumer find the installation through the user's configuration and data
# folders, both inside the scratch folder.
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{QT_QPA_PLATFORM} offscreen)
run(installation ${INSTALLER})
run(consumer ${WORK}/build/consumer ${SOURCE}/contribuyentes.txt ${WORK}/data/Vantorel)
