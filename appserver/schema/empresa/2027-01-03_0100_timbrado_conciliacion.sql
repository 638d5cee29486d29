-- The last reconciliation of each period with the stamping service: the payrolls that the service
-- holds as stamped, with their fiscal folio (UUID), kept until the reconciliation is applied to the
-- payrolls (PERIODO.PE_CON_STA 1: reconciled, 2: applied).

CREATE TABLE TIMBRADO_CONCILIA (
    PE_YEAR SMALLINT NOT NULL,
    PE_TIPO SMALLINT NOT NULL,
    PE_NUMERO SMALLINT NOT NULL,
    CB_CODIGO INTEGER NOT NULL,
    TC_UUID VARCHAR(40) NOT NULL,
    PRIMARY KEY (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO)
);
