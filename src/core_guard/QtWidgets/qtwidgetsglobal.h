// Every Qt Widgets header includes this one first. It sits ahead of Qt's own
// headers on the core library's include path, so a widget include in core
// stops the build.
#error "taktora_core must not include Qt Widgets headers: move this code into a ui/ folder."
