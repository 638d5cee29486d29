-- The system log: what the administration of users, groups, rights, roles, terminals and
-- scheduled sendings changed, who changed it and when. BI_TEXTO is the line the log screen lists,
-- BI_DATA the full text of the change.

CREATE TABLE BITACORA (
    BI_FECHA DATE NOT NULL,
    BI_HORA VARCHAR(8) NOT NULL DEFAULT '',
    BI_TIPO SMALLINT NOT NULL DEFAULT 0,
    BI_CLASE SMALLINT NOT NULL DEFAULT 0,
    US_CODIGO INTEGER NOT NULL DEFAULT 0,
    BI_TEXTO VARCHAR(255) NOT NULL DEFAULT '',
    BI_FEC_MOV DATE,
    BI_NUMERO INTEGER NOT NULL DEFAULT 0,
    BI_DATA TEXT
);

CREATE INDEX XIE1BITACORA ON BITACORA (BI_FECHA, BI_HORA);
