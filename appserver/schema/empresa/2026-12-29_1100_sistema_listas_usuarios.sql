-- The lists of org-chart codes of a user in the company, beside the areas in charge (SUPER): the
-- areas the user works with, the cost centres assigned to the user and the supervisor-level codes
-- whose supervisors the user supervises. Each save of a list is logged with the codes before and
-- after and the user who saved it.

CREATE TABLE SUP_AREA (
    US_CODIGO INTEGER NOT NULL,
    CB_AREA VARCHAR(6) NOT NULL,
    PRIMARY KEY (US_CODIGO, CB_AREA)
);

CREATE TABLE SUP_CCOSTO (
    US_CODIGO INTEGER NOT NULL,
    CB_NIVEL VARCHAR(6) NOT NULL,
    PRIMARY KEY (US_CODIGO, CB_NIVEL)
);

CREATE TABLE SUP_SUPER (
    US_CODIGO INTEGER NOT NULL,
    CB_NIVEL VARCHAR(6) NOT NULL,
    PRIMARY KEY (US_CODIGO, CB_NIVEL)
);

CREATE TABLE BIT_LISTA_USUARIO (
    BL_FOLIO INTEGER NOT NULL PRIMARY KEY,
    US_CODIGO INTEGER NOT NULL,
    BL_LISTA VARCHAR(10) NOT NULL,
    BL_TEXTO VARCHAR(4000),
    BL_USUARIO INTEGER NOT NULL
);
