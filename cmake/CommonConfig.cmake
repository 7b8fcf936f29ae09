# Settings every target of the project shares: language level and warnings.
add_library(ovw32_common INTERFACE)
target_compile_features(ovw32_common INTERFACE cxx_std_20)
target_compile_options(ovw32_common INTERFACE -Wall -Wextra)
set(CMAKE_CXX_EXTENSIONS OFF)
