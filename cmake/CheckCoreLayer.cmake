# Fails the configure step when a core source pulls in Qt Widgets or Qt PrintSupport.
function(velarion_check_core_layer sources)
  foreach(src IN LISTS sources)
    file(STRINGS "${src}" hits REGEX "#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport|QWidget|QDialog|QMainWindow|QApplication|QMessageBox|QLineEdit|QComboBox|QLabel|QPushButton|QPrinter|QPrintPreview)")
    if(hits)
      message(FATAL_ERROR "velarion_core must not use Qt Widgets: ${src}: ${hits}")
    endif()
  endforeach()
endfunction()
