-- The company log: what processes and changes to employee and payroll data wrote, who wrote it
-- and when, with the employee and the process it is of. BI_TEXTO is the line the log screen lists,
-- BI_DATA the full text.

CREATE TABLE BITACORA (
    BI_FECHA DATE NOT NULL,
    BI_HORA VARCHAR(8) NOT NULL DEFAULT '',
    BI_TIPO SMALLINT NOT NULL DEFAULT 0,
    BI_CLASE SMALLINT NOT NULL DEFAULT 0,
    US_CODIGO INTEGER NOT NULL DEFAULT 0,
    BI_TEXTO VARCHAR(255) NOT NULL DEFAULT '',
    BI_FEC_MOV DATE,
    BI_NUMERO INTEGER NOT NULL DEFAULT 0,
    BI_DATA TEXT,
    CB_CODIGO INTEGER NOT NULL DEFAULT 0,
    BI_PROC_ID INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX XIE1BITACORA ON BITACORA (BI_FECHA, BI_HORA);
