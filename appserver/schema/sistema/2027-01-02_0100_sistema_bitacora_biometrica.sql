-- What the biometric terminals report: each entry's moment, the company and employee it concerns
-- (empty and 0 when none), the terminal and its message.

CREATE TABLE BITACORA_BIO (
    WS_FOLIO INTEGER NOT NULL PRIMARY KEY,
    WS_FECHA DATETIME NOT NULL,
    CM_CODIGO VARCHAR(10) NOT NULL DEFAULT '',
    CB_CODIGO INTEGER NOT NULL DEFAULT 0,
    TE_CODIGO INTEGER NOT NULL DEFAULT 0,
    WS_MENSAJE VARCHAR(255) NOT NULL DEFAULT ''
);
