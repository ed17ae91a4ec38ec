# The program's translations: every translations/stylarix_*.ts compiled to .qm at build time by
# the build machine's lrelease (Debian's qt6-l10n-tools; a cross build has no Linguist package
# for its target, and the compiler runs on the build machine anyway) and compiled into TARGET
# under ":/i18n/", with Qt's own German beside it in a Windows build.
function(stylarix_add_translations target)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/translations/stylarix_*.ts")
  find_program(STYLARIX_LRELEASE NAMES lrelease lrelease-qt6
    HINTS /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/bin
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT STYLARIX_LRELEASE)
    message(FATAL_ERROR "lrelease not found: install qt6-l10n-tools (scripts/install-deps)")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/i18n")
  set(compiled)
  foreach(ts IN LISTS sources)
    get_filename_component(name "${ts}" NAME_WE)
    set(qm "${out}/${name}.qm")
    add_custom_command(OUTPUT "${qm}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out}"
      COMMAND "${STYLARIX_LRELEASE}" -silent "${ts}" -qm "${qm}"
      DEPENDS "${ts}"
      COMMENT "Compiling the translation ${name}"
      VERBATIM)
    list(APPEND compiled "${qm}")
  endforeach()
  # Qt's own texts (the buttons of a question, the keys in menus) in the same languages. A Linux
  # build finds them where the system's Qt keeps them; a Windows program has no such folder on
  # a user's machine, so it carries them (Debian's qt6-translations-l10n, of the same Qt version).
  if(WIN32)
    set(STYLARIX_QT_TRANSLATIONS "/usr/share/qt6/translations" CACHE PATH
      "folder of Qt's own qtbase_*.qm, compiled into the program")
    foreach(ts IN LISTS sources)
      get_filename_component(name "${ts}" NAME_WE)
      string(REPLACE "stylarix_" "qtbase_" qtbase "${name}")
      set(qm "${STYLARIX_QT_TRANSLATIONS}/${qtbase}.qm")
      if(NOT EXISTS "${qm}")
        message(FATAL_ERROR "${qm} not found: install qt6-translations-l10n (scripts/install-deps)")
      endif()
      configure_file("${qm}" "${out}/${qtbase}.qm" COPYONLY)
      list(APPEND compiled "${out}/${qtbase}.qm")
    endforeach()
  endif()
  qt_add_resources(${target} "translations" PREFIX "/i18n" BASE "${out}" FILES ${compiled})

  # `cmake --build build --target update_translations` takes new and changed texts from the
  # sources into every .ts; a translator then fills them in (Qt Linguist or any editor).
  find_program(STYLARIX_LUPDATE NAMES lupdate lupdate-qt6
    HINTS /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/bin
    NO_CMAKE_FIND_ROOT_PATH)
  set(STYLARIX_TRANSLATED_DIRS src/ui src/document src/graph src/core src/workflow src/desktop CACHE INTERNAL
    "source folders whose texts the translations take")
  if(STYLARIX_LUPDATE AND NOT TARGET update_translations)
    add_custom_target(update_translations
      COMMAND "${STYLARIX_LUPDATE}" -no-obsolete -locations none
              ${STYLARIX_TRANSLATED_DIRS} -ts ${sources}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      VERBATIM)
  endif()
endfunction()
