# Settings every target of the project shares: language level and warnings.
add_library(ovw32_common INTERFACE)
target_compile_features(ovw32_common INTERFACE cxx_std_20)
target_compile_options(ovw32_common INTERFACE -Wall -Wextra)
set(CMAKE_CXX_EXTENSIONS OFF)

# make test-asan: every target built with AddressSanitizer and UndefinedBehaviorSanitizer; any
# report ends the program that made it.
option(OVW32_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(OVW32_SANITIZE)
  # Optimised a little and with line tables only: the tree builds quicker and still names the line
  # of a report.
  target_compile_options(ovw32_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=all -O1 -g1)
  target_link_options(ovw32_common INTERFACE -fsanitize=address,undefined)
  # What a test measures of memory means nothing under the sanitizers' own.
  target_compile_definitions(ovw32_common INTERFACE OVW32_SANITIZED)
endif()

# make fuzz: the core instrumented for libFuzzer (clang only), with both sanitizers.
option(OVW32_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
if(OVW32_FUZZ)
  target_compile_options(ovw32_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=all -O1 -g1)
  target_link_options(ovw32_common INTERFACE -fsanitize=address,undefined)
endif()
