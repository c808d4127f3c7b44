// Anchor of the table editor library.
namespace tableform { const char* ToolName() { return "Tabrune"; } }
