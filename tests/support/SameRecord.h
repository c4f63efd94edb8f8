// Compares two records in the binary save format member by member, so a failure names each
// member that differs, is missing or is extra, with both values, instead of printing two runs
// of bytes. Bytes that differ anywhere still fail, also where every member matches (another
// version or order).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/io/Serializer.h"

namespace testsupport {

template <class T>
std::string ValueText(const T& v) {
  if constexpr (std::is_same_v<T, engine::DateTime>) {
    std::string micros = std::to_string(v.Micros() % 1000000);
    return v.ToIsoText() + "." + std::string(6 - micros.size(), '0') + micros;
  } else {
    return ::testing::PrintToString(v);
  }
}

inline std::string MemberText(const engine::MemberValue& value) {
  return std::visit([](const auto& v) { return ValueText(v); }, value);
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// One line per difference of member `name`: per element for arrays of the same length.
inline void DescribeDifference(::testing::AssertionResult& out, const std::string& name,
                               const engine::MemberValue& got, const engine::MemberValue& want) {
  if (got.index() == want.index()) {
    bool done = std::visit(
        [&](const auto& g) {
          using T = std::decay_t<decltype(g)>;
          if constexpr (IsVector<T>::value) {
            const T& w = std::get<T>(want);
            if (g.size() != w.size()) return false;
            for (std::size_t i = 0; i < g.size(); ++i) {
              if (g[i] != w[i]) {
                out << "\n  member '" << name << "'[" << i << "] is "
                    << ValueText(typename T::value_type(g[i])) << ", expected "
                    << ValueText(typename T::value_type(w[i]));
              }
            }
            return true;
          } else {
            return false;
          }
        },
        got);
    if (done) return;
  }
  out << "\n  member '" << name << "' is " << MemberText(got) << ", expected " << MemberText(want);
}

inline ::testing::AssertionResult SameRecord(std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::string error;
  auto a = engine::BinaryReader::Parse(actual, &error);
  if (!a) return ::testing::AssertionFailure() << "the bytes are not a record: " << error;
  auto e = engine::BinaryReader::Parse(expected, &error);
  if (!e) return ::testing::AssertionFailure() << "the expected bytes are not a record: " << error;

  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  bool named = false;
  for (const std::string& name : e->MemberNames()) {
    const engine::MemberValue* want = e->Find(name);
    const engine::MemberValue* got = a->Find(name);
    if (!got) {
      failure << "\n  member '" << name << "' is missing (expected " << MemberText(*want) << ")";
      named = true;
    } else if (*got != *want) {
      DescribeDifference(failure, name, *got, *want);
      named = true;
    }
  }
  for (const std::string& name : a->MemberNames()) {
    if (!e->Has(name)) {
      failure << "\n  member '" << name << "' is not expected (" << MemberText(*a->Find(name))
              << ")";
      named = true;
    }
  }
  if (!named) {
    failure << "the members match but the bytes differ (version " << a->Version() << " against "
            << e->Version() << ", or the order of the members)";
  }
  return failure;
}

}  // namespace testsupport
