// Placeholder until the desktop device lands.
