// Option range window.
