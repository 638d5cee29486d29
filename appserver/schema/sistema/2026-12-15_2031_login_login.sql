-- Login: failed attempts in a row, the last entry and the last password change of each user
-- (BIGINT milliseconds since 1970-01-01 UTC), the computer of each session, and the settings
-- of the whole system by group and index (the security rules, the mail account of the
-- notifications, the report mail service and the lock of the system), kept as texts.

ALTER TABLE USUARIO ADD COLUMN US_FALLAS INTEGER NOT NULL DEFAULT 0;
ALTER TABLE USUARIO ADD COLUMN US_FEC_IN BIGINT;
ALTER TABLE USUARIO ADD COLUMN US_FEC_CLAVE BIGINT;

ALTER TABLE SESION ADD COLUMN SE_COMPUTADORA VARCHAR(64) NOT NULL DEFAULT '';

CREATE INDEX XIE_SESION_USUARIO ON SESION (US_CODIGO);

CREATE TABLE SISTEMA_VALOR (
    SV_GRUPO VARCHAR(20) NOT NULL,
    SV_INDICE INTEGER NOT NULL,
    SV_VALOR TEXT NOT NULL,
    PRIMARY KEY (SV_GRUPO, SV_INDICE)
);
