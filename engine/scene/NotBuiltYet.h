#pragma once
// Names that content may use before the code behind them is part of the build: component and
// data-asset types, and fields of known types that come with them. The list is content itself,
// the file "NotBuiltYet" of the content folder:
//   {"types": ["Crib", "CribData"], "fields": ["crib"]}
// Loaders leave such an entry out without an error (a reference to a left-out object reads as
// null) and say once per load that it is not built yet. A name that is neither registered nor
// listed is an error as ever. A content folder without the file lists nothing.
#include <string>
#include <vector>

namespace engine {

class NotBuiltYet {
  public:
    static bool HasType(const std::string& name);
    static bool HasField(const std::string& name);
    // The lists of the current content folder, in file order.
    static const std::vector<std::string>& Types();
    static const std::vector<std::string>& Fields();
};

}  // namespace engine
