#pragma once
// What the browser build's C++ library (emscripten's libc++ 14) lacks of C++20, supplied for the
// browser build only: it includes this before every file (web/WebLibraries.cmake).
//
// std::from_chars and std::to_chars exist there for integers only; these overloads make the
// game's decimal numbers read and print as on the desktop:
//   from_chars: the rules of its general format (no leading space or '+', no hexadecimal; "inf"
//               and "nan" as the standard has them), strtod doing the conversion;
//   to_chars:   the shortest text that reads back as the same float or double, fixed or scientific,
//               whichever is shorter (fixed on a tie).
// The page's locale is always "C". std::bit_cast is the compiler's own builtin.
#include <cctype>
#include <cmath>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <version>

namespace std {
namespace velorine_web {
template <class T>
from_chars_result fromCharsFloat(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || isspace(static_cast<unsigned char>(*p))) return {first, errc::invalid_argument};
  // strtod would read "0x1p3" as hexadecimal; the general format reads its "0" only.
  if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
    value = static_cast<T>(*first == '-' ? -0.0 : 0.0);
    return {p + 1, errc()};
  }
  const string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  const double limit = static_cast<double>(numeric_limits<T>::max());
  if (errno == ERANGE || (isfinite(parsed) && (parsed > limit || parsed < -limit))) return {stop, errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, errc()};
}

// The value as read back from text: strtof for a float, strtod for a double.
inline float readBack(const char* text, float) { return strtof(text, nullptr); }
inline double readBack(const char* text, double) { return strtod(text, nullptr); }

template <class T>
to_chars_result toCharsShortest(char* first, char* last, T value) {
  char text[64];
  if (value != value || value - value != 0) {  // nan, inf
    snprintf(text, sizeof text, "%s%s", signbit(value) ? "-" : "", value != value ? "nan" : "inf");
  } else {
    // The fewest significant digits that read back as value; then the shorter of the two forms.
    char sci[40];
    int digits = 1;
    for (; digits < numeric_limits<T>::max_digits10; ++digits) {
      snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
      if (readBack(sci, value) == value) break;
    }
    snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    // sci is "[-]d[.ddd]e[+-]XX": the exponent, written as to_chars writes it (at least 2 digits).
    const char* e = strchr(sci, 'e');
    const int exponent = atoi(e + 1);
    char scientific[40];
    snprintf(scientific, sizeof scientific, "%.*se%c%02d", static_cast<int>(e - sci), sci, exponent < 0 ? '-' : '+',
             exponent < 0 ? -exponent : exponent);
    char fixed[64];
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    snprintf(text, sizeof text, "%s", strlen(fixed) <= strlen(scientific) ? fixed : scientific);
  }
  const size_t n = strlen(text);
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  memcpy(first, text, n);
  return {first + n, errc()};
}
}  // namespace velorine_web

#if defined(_LIBCPP_VERSION)  // the library that lacks them
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return velorine_web::fromCharsFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return velorine_web::fromCharsFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return velorine_web::toCharsShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return velorine_web::toCharsShortest(first, last, value);
}
#endif
}  // namespace std

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
