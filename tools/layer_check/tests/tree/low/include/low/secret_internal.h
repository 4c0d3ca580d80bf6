// Internal header kept in the public folder by its name alone.
