// Placeholder until the course lands.
