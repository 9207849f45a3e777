// Host-window contract.
