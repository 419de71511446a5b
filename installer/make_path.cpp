#include "installer/make_path.h"

namespace installer {

bool MakePath(std::string_view path,
              const std::function<bool(const std::string&)>& make_directory) {
  std::string tried(path);
  if (!tried.empty() && tried.back() == '\\') tried.pop_back();
  bool made = make_directory(tried);
  if (made) return true;

  // Cut components off until one attempt succeeds; each cut keeps its leading backslash.
  std::string cut;
  while (!tried.empty() && !made) {
    size_t last = tried.rfind('\\');
    size_t from = last == std::string::npos ? 0 : last;
    cut.insert(0, tried, from);
    tried.erase(from);
    made = !tried.empty() && make_directory(tried);
  }
  if (tried.empty()) return false;

  // Put the cut components back one at a time, making each directory.
  while (!cut.empty()) {
    size_t next = cut.find('\\', 1);
    size_t length = next == std::string::npos ? cut.size() : next;
    tried.append(cut, 0, length);
    cut.erase(0, length);
    made = make_directory(tried);
  }
  return made;
}

}  // namespace installer
