// Start-up window.
