// The list of every component class content can name. Each subsystem folder
// adds its classes here as they are written.
