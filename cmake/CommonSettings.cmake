# Build settings every target of the project links through dosewick_settings.
add_library(dosewick_settings INTERFACE)
target_compile_features(dosewick_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)

target_compile_options(dosewick_settings INTERFACE
  -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual
  # designated initialisers rely on default member initialisers for the fields they leave out
  -Wno-missing-field-initializers)
if(DEFINED ENV{CI})
  target_compile_options(dosewick_settings INTERFACE -Werror)
endif()

target_compile_definitions(dosewick_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_KEYWORDS
  DOSEWICK_VERSION="${PROJECT_VERSION}")

if(DOSEWICK_SANITIZE)
  target_compile_options(dosewick_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(dosewick_settings INTERFACE -fsanitize=address,undefined)
endif()
