// Anchor of the find and replace library.
namespace findreplace { const char* ToolName() { return "Quarrex"; } }
