-- The stamping counts of a period come from its payrolls (NOMINA.NO_TIMBRO): PERIODO_RECIBOS keeps
-- only what the payrolls cannot say, whether the period's pre-payroll changed after its last
-- calculation (PR_PRE_MOD 'S'). A period without a row has an unchanged pre-payroll.

CREATE TABLE PERIODO_PRENOMINA (
    PE_YEAR SMALLINT NOT NULL,
    PE_TIPO SMALLINT NOT NULL,
    PE_NUMERO SMALLINT NOT NULL,
    PR_PRE_MOD CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (PE_YEAR, PE_TIPO, PE_NUMERO)
);

INSERT INTO PERIODO_PRENOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD)
    SELECT PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD FROM PERIODO_RECIBOS;

DROP TABLE PERIODO_RECIBOS;

ALTER TABLE PERIODO_PRENOMINA RENAME TO PERIODO_RECIBOS;
