// Window models.
