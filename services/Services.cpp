// Anchor so the library exists before the first stand-in lands.
namespace services {}
