-- The areas that a supervisor user has in charge in the company: one row per user and code of
-- the org level that the supervisors' global setting names.

CREATE TABLE SUPER (
    US_CODIGO INTEGER NOT NULL,
    CB_NIVEL VARCHAR(6) NOT NULL,
    PRIMARY KEY (US_CODIGO, CB_NIVEL)
);
