// The manual page docs/ny92.1 and `ny92 --help` agree: the same options and the same
// environment variables, and the page is well-formed for man (groff reports no warning).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>
#include <set>

#include "host_temp_dir.h"

using ny92::test::TempDir;

namespace {

// The names matching `pattern` (its first group) in text, with man's "\-" read as "-".
std::set<std::string> names_in(std::string text, const std::string& pattern) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  std::set<std::string> names;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

int run(const TempDir& t, const std::string& cmd) {
  int rc = std::system(("cd '" + t.path().string() + "' && " + cmd).c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(ManualPage, ListsTheOptionsAndVariablesOfHelp) {
  TempDir t;
  ASSERT_EQ(run(t, "'" NY92_BINARY_DIR "/ny92' --help > help.txt"), 0);
  const std::string help = t.get("help.txt");
  std::ifstream in(NY92_SOURCE_DIR "/docs/ny92.1");
  std::stringstream page;
  page << in.rdbuf();
  ASSERT_FALSE(page.str().empty());

  const std::string option = R"((--[a-z][a-z-]*))", variable = R"((NY92_[A-Z0-9_.]+))";
  auto help_options = names_in(help, option), page_options = names_in(page.str(), option);
  EXPECT_GE(help_options.size(), 20u) << "the options of --help were not found";
  EXPECT_EQ(page_options, help_options);
  // The ports are written NY92_LPT1..4 in the help and NY92_LPT1 to NY92_LPT4 in the page.
  auto ports = [](std::set<std::string> names) {
    std::set<std::string> out;
    for (std::string n : names) out.insert(n.rfind("NY92_LPT", 0) == 0 ? "NY92_LPT" : n);
    return out;
  };
  EXPECT_EQ(ports(names_in(page.str(), variable)), ports(names_in(help, variable)));
}

TEST(ManualPage, FormatsWithoutWarnings) {
  TempDir t;
  if (run(t, "command -v groff > /dev/null") != 0) GTEST_SKIP() << "groff is not installed";
  ASSERT_EQ(run(t, "groff -man -ww -z '" NY92_SOURCE_DIR "/docs/ny92.1' 2> warnings.txt"), 0);
  EXPECT_EQ(t.get("warnings.txt"), "");
}

}  // namespace
