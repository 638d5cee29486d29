-- The accounts of the installation at the stamping service: each legal entity of every company
-- names the one it stamps with (RSOCIAL.CT_CODIGO). CT_PASSWRD is kept scrambled, or as the
-- sentinel that the client sends unchanged.

CREATE TABLE CUENTA_TIM (
    CT_CODIGO VARCHAR(6) NOT NULL PRIMARY KEY,
    CT_DESCRIP VARCHAR(100) NOT NULL DEFAULT '',
    CT_ID INTEGER NOT NULL DEFAULT 0,
    CT_PASSWRD VARCHAR(255) NOT NULL DEFAULT ''
);
