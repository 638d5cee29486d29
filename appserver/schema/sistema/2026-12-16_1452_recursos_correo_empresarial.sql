-- The corporate e-mail addresses of the employees of every company of the installation, so that
-- no two employees (of the same company or of two) share one. CE_CORREO is the address trimmed
-- and in lower case, the key that makes it unique; CE_TEXTO keeps it as it was typed.

CREATE TABLE CORREO_EMPRESA (
    CE_CORREO VARCHAR(255) NOT NULL PRIMARY KEY,
    CM_CODIGO VARCHAR(10) NOT NULL REFERENCES COMPANY (CM_CODIGO) ON DELETE CASCADE,
    CB_CODIGO INTEGER NOT NULL,
    CE_TEXTO VARCHAR(255) NOT NULL,
    US_CODIGO INTEGER NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX XAK_CORREO_EMPRESA_EMPLEADO ON CORREO_EMPRESA (CM_CODIGO, CB_CODIGO);
