# The suite's Java build: applets of our own, compiled for old browsers'
# Java (javac --release 8) and carried by the tools as Qt resources.
find_package(Java 1.8 REQUIRED COMPONENTS Development)

# vorrel_java_classes(VAR SOURCE_DIR dir CLASS_DIR dir CLASSES name...)
# Compiles SOURCE_DIR/<name>.java for each class into CLASS_DIR and sets VAR
# to the class files. Every class named must come from a source of its own.
function(vorrel_java_classes var)
  cmake_parse_arguments(J "" "SOURCE_DIR;CLASS_DIR" "CLASSES" ${ARGN})
  set(sources)
  set(classes)
  foreach(c ${J_CLASSES})
    list(APPEND sources ${J_SOURCE_DIR}/${c}.java)
    list(APPEND classes ${J_CLASS_DIR}/${c}.class)
  endforeach()
  add_custom_command(OUTPUT ${classes}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${J_CLASS_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${J_CLASS_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -Xlint:-options -nowarn -d ${J_CLASS_DIR} ${sources}
    DEPENDS ${sources}
    COMMENT "Compiling the Java classes of ${J_CLASS_DIR}")
  set(${var} ${classes} PARENT_SCOPE)
endfunction()

# vorrel_java_resource(VAR QRC_NAME name FILES file... ALIASES TYPE/NAME...)
# Compiles the files into a resource source of its own (Q_INIT_RESOURCE(name))
# under ":/res/<TYPE>/<NAME>", and sets VAR to that source.
function(vorrel_java_resource var)
  cmake_parse_arguments(R "" "QRC_NAME" "FILES;ALIASES" ${ARGN})
  set(entries "")
  foreach(f a IN ZIP_LISTS R_FILES R_ALIASES)
    string(APPEND entries "<file alias=\"${a}\">${f}</file>")
  endforeach()
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${R_QRC_NAME}.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "<RCC><qresource prefix=\"/res\">${entries}</qresource></RCC>\n")
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${R_QRC_NAME}.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt6::rcc --name ${R_QRC_NAME} --output ${cpp} ${qrc}
    DEPENDS ${R_FILES} ${qrc})
  set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON)
  set(${var} ${cpp} PARENT_SCOPE)
endfunction()
