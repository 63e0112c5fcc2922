// Keeps a library target non-empty while its folder is still filling up.
