-- The headcount budget: one row per combination of the codes of up to five criteria (the global
-- settings 161 to 165), an empty code for the criteria not in use. The real headcount, the
-- vacancies and the excess are counted from the employees on every read, never stored.
CREATE TABLE CONTEO (
    CT_NIVEL_1 VARCHAR(6) NOT NULL DEFAULT '',
    CT_NIVEL_2 VARCHAR(6) NOT NULL DEFAULT '',
    CT_NIVEL_3 VARCHAR(6) NOT NULL DEFAULT '',
    CT_NIVEL_4 VARCHAR(6) NOT NULL DEFAULT '',
    CT_NIVEL_5 VARCHAR(6) NOT NULL DEFAULT '',
    CT_CUANTOS INTEGER DEFAULT 0,
    CT_NUMERO1 DOUBLE PRECISION,
    CT_NUMERO2 DOUBLE PRECISION,
    CT_NUMERO3 DOUBLE PRECISION,
    CT_TEXTO1 VARCHAR(30),
    CT_TEXTO2 VARCHAR(30),
    US_CODIGO INTEGER,
    PRIMARY KEY (CT_NIVEL_1, CT_NIVEL_2, CT_NIVEL_3, CT_NIVEL_4, CT_NIVEL_5)
);
