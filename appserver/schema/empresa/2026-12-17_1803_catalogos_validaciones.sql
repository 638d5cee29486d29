-- The headers of the payment schedules imported from the credit institute: one per legal entity,
-- year and month.
CREATE TABLE PCED_ENC (
    PE_YEAR SMALLINT NOT NULL,
    PE_MES SMALLINT NOT NULL,
    RS_CODIGO VARCHAR(6) NOT NULL,
    PRIMARY KEY (PE_YEAR, PE_MES, RS_CODIGO)
);
