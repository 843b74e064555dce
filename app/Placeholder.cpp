// Keeps the library non-empty until the runner lands.
namespace vantrel { int appPlaceholder() { return 0; } }
