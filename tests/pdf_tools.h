// What a PDF file holds, read back with poppler's pdfinfo and pdftotext: the page count, the
// page size and the text of one page.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

namespace ny92::test {

// The standard output of a shell command.
inline std::string command_output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

// The value of one pdfinfo field ("Pages", "Page size"), "" when pdfinfo cannot read the file.
inline std::string pdf_info(const std::filesystem::path& pdf, const std::string& field) {
  std::string info = command_output("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  size_t at = info.find(field + ":");
  if (at == std::string::npos) return "";
  size_t from = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(from, info.find('\n', from) - from);
}

inline int pdf_pages(const std::filesystem::path& pdf) {
  std::string n = pdf_info(pdf, "Pages");
  return n.empty() ? -1 : std::stoi(n);
}

// The text of page (from 1) as pdftotext lays it out.
inline std::string pdf_text(const std::filesystem::path& pdf, int page) {
  std::string p = std::to_string(page);
  return command_output("pdftotext -layout -f " + p + " -l " + p + " '" + pdf.string() +
                        "' - 2>/dev/null");
}

}  // namespace ny92::test
