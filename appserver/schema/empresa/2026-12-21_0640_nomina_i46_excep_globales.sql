-- The global exceptions of a period: one concept applied to every employee of the period, with a
-- fixed amount (MG_FIJO 'S') or with the concept's own formula (MG_FIJO 'N', MG_MONTO 0).

CREATE TABLE MOV_GRAL (
    PE_YEAR SMALLINT NOT NULL,
    PE_TIPO SMALLINT NOT NULL,
    PE_NUMERO SMALLINT NOT NULL,
    CO_NUMERO INTEGER NOT NULL,
    MG_FIJO CHAR(1) NOT NULL DEFAULT 'S',
    MG_MONTO DOUBLE PRECISION NOT NULL DEFAULT 0,
    US_CODIGO INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PE_YEAR, PE_TIPO, PE_NUMERO, CO_NUMERO)
);
