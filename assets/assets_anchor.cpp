// Keeps the asset library non-empty before any resource is added.
