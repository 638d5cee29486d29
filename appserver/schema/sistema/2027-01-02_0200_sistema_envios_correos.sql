-- The e-mails of the scheduled sendings: each one of a task (and of the request that made it, 0
-- when none), its addressee and subject, its kind (0 text, 1 HTML, 2 error text), its status
-- (0 not sent, 1 sent, 2 failed) with the moments it was queued and sent, and the error.

CREATE TABLE CAL_EMAIL (
    EE_FOLIO INTEGER NOT NULL PRIMARY KEY,
    CA_FOLIO INTEGER NOT NULL REFERENCES CALENDARIO (CA_FOLIO) ON DELETE CASCADE,
    CAL_FOLIO INTEGER NOT NULL DEFAULT 0,
    EE_TO VARCHAR(255) NOT NULL DEFAULT '',
    EE_SUBJECT VARCHAR(255) NOT NULL DEFAULT '',
    EE_SUBTYPE SMALLINT NOT NULL DEFAULT 0,
    EE_STATUS SMALLINT NOT NULL DEFAULT 0,
    EE_FEC_IN DATETIME,
    EE_FEC_OUT DATETIME,
    EE_MSG_ERR VARCHAR(255) NOT NULL DEFAULT ''
);
