// Qt rendering of the window models.
