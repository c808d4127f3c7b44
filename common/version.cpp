// Anchor of the common library.
namespace vorrel { const char* SuiteName() { return "Vorrel web tools"; } }
