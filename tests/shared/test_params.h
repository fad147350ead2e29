#pragma once
// One way to show the parameters of parameterised tests, unit and end-to-end alike. Every
// parameter type has a PrintTo, so a failure reads "where GetParam() = Move" instead of a dump of
// bytes; where the printed text is a plain identifier it also names the case, through
// ::testing::PrintToStringParamName().
#include <concepts>
#include <ostream>

namespace tests {

// The first field of every table of test cases: the case's name, a plain identifier.
struct NamedCase {
  const char* name;
};

// Prints a case by its name. More specific PrintTo overloads (a case whose name alone is not
// unique) take precedence over this one.
template <std::derived_from<NamedCase> Case>
void PrintTo(const Case& testCase, std::ostream* out) {
  *out << testCase.name;
}

}  // namespace tests
