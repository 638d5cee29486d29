-- The headers of the payment schedules imported from the credit institute: one per legal entity,
-- year and month.
CREATE TABLE PCED_ENC (
    PE_YEAR SMALLINT NOT NULL,
    PE_MES SMALLINT NOT NULL,
    RS_CODIGO VARCHAR(6) NOT NULL,
    PRIMARY KEY (PE_YEAR, PE_MES, RS_CODIGO)
);

-- The identities that a payroll concept may take. The system reserves those with ID_P_EDIT 'N'
-- for the concepts it defines itself; ID_EXENTO and ID_TIMBRA mark the exempt identities and
-- those that the stamped receipt reports.
CREATE TABLE IDENTIDAD (
    ID_NUMERO INTEGER NOT NULL PRIMARY KEY,
    ID_DESCRIP VARCHAR(60) NOT NULL,
    ID_P_EDIT CHAR(1) NOT NULL DEFAULT 'S',
    ID_EXENTO CHAR(1) NOT NULL DEFAULT 'N',
    ID_TIMBRA CHAR(1) NOT NULL DEFAULT 'N'
);
