-- The addresses from which each user name logged in well lately, kept across restarts: the login
-- throttle lets a user in from his own computer while a flood of guesses from elsewhere is under way.

CREATE TABLE DIR_CONOCIDA (
    DC_USUARIO VARCHAR(100) NOT NULL,
    DC_DIRECCION VARCHAR(64) NOT NULL,
    DC_MOMENTO BIGINT NOT NULL,
    PRIMARY KEY (DC_USUARIO, DC_DIRECCION)
);
