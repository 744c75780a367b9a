-- Cash and bank: banks, cash and bank accounts, giros, opening balances, receipts/payments and giro documents.
-- Zero date-times are the platform's day 0 (1899-12-30); money DECIMAL(19,4), rates DECIMAL(19,6).

CREATE TABLE qoKBMBank (
  IdMBank INT NOT NULL AUTO_INCREMENT,
  KdMBank VARCHAR(100) NOT NULL DEFAULT '',
  NmMBank VARCHAR(255) NOT NULL DEFAULT '',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMBank, NULL)) PERSISTENT,
  PRIMARY KEY (IdMBank),
  UNIQUE KEY UX_qoKBMBank_KdLive (KdLive),
  KEY ix_KdMBank (KdMBank, Hapus),
  KEY ix_NmMBank (NmMBank),
  KEY ix_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoKBMKas (
  IdMKas INT NOT NULL AUTO_INCREMENT,
  KdMKas VARCHAR(100) NOT NULL DEFAULT '',
  NmMKas VARCHAR(100) NOT NULL DEFAULT '',
  IdMPrk INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMKas, NULL)) PERSISTENT,
  PRIMARY KEY (IdMKas),
  UNIQUE KEY UX_qoKBMKas_KdLive (KdLive),
  KEY ix_KdMKas (KdMKas, Hapus),
  KEY ix_NmMKas (NmMKas),
  KEY ix_IdMPrk (IdMPrk),
  KEY ix_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- KdMRek is the account number.
CREATE TABLE qoKBMRek (
  IdMRek INT NOT NULL AUTO_INCREMENT,
  KdMRek VARCHAR(100) NOT NULL DEFAULT '',
  NmMRek VARCHAR(100) NOT NULL DEFAULT '',
  IdMBank INT NOT NULL DEFAULT 0,
  IdMPrk INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMRek, NULL)) PERSISTENT,
  PRIMARY KEY (IdMRek),
  UNIQUE KEY UX_qoKBMRek_KdLive (KdLive),
  KEY ix_KdMRek (KdMRek, Hapus),
  KEY ix_NmMRek (NmMRek),
  KEY ix_IdMBank (IdMBank),
  KEY ix_IdMPrk (IdMPrk),
  KEY ix_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Exactly one opening-balance row per cash account, created with the account.
CREATE TABLE qoKBTSAKas (
  IdTSAKas INT NOT NULL AUTO_INCREMENT,
  IdMKas INT NOT NULL DEFAULT 0,
  TglTSAKas DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSAKas),
  UNIQUE KEY ux_IdMKas (IdMKas),
  KEY ix_TglTSAKas (TglTSAKas)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Exactly one opening-balance row per bank account, created with the account.
CREATE TABLE qoKBTSARek (
  IdTSARek INT NOT NULL AUTO_INCREMENT,
  IdMRek INT NOT NULL DEFAULT 0,
  TglTSARek DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSARek),
  UNIQUE KEY ux_IdMRek (IdMRek),
  KEY ix_TglTSARek (TglTSARek)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Incoming giros (from customers, drawn on the customer's bank). Status is derived from the documents.
-- KdLive is the number of a live giro (a void one included), NULL for a deleted one.
CREATE TABLE qoKBMGiroM (
  IdMGiroM INT NOT NULL AUTO_INCREMENT,
  KdMGiroM VARCHAR(100) NOT NULL DEFAULT '',
  NmMGiroM VARCHAR(255) NOT NULL DEFAULT '',
  IdMBank INT NOT NULL DEFAULT 0,
  IdMCust INT NOT NULL DEFAULT 0,
  IdMPrk INT NOT NULL DEFAULT 0,
  Nominal DECIMAL(19,4) NOT NULL DEFAULT 0,
  TglJT DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMGiroM, NULL)) PERSISTENT,
  PRIMARY KEY (IdMGiroM),
  UNIQUE KEY UX_qoKBMGiroM_KdLive (KdLive),
  KEY ix_KdMGiroM (KdMGiroM, Hapus),
  KEY ix_IdMBank (IdMBank),
  KEY ix_IdMCust (IdMCust),
  KEY ix_IdMPrk (IdMPrk),
  KEY ix_TglJT (TglJT),
  KEY ix_Hapus (Hapus, Void)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Outgoing giros (to suppliers, drawn on one of the company's bank accounts).
CREATE TABLE qoKBMGiroK (
  IdMGiroK INT NOT NULL AUTO_INCREMENT,
  KdMGiroK VARCHAR(100) NOT NULL DEFAULT '',
  NmMGiroK VARCHAR(255) NOT NULL DEFAULT '',
  IdMRek INT NOT NULL DEFAULT 0,
  IdMSup INT NOT NULL DEFAULT 0,
  IdMPrk INT NOT NULL DEFAULT 0,
  Nominal DECIMAL(19,4) NOT NULL DEFAULT 0,
  TglJT DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMGiroK, NULL)) PERSISTENT,
  PRIMARY KEY (IdMGiroK),
  UNIQUE KEY UX_qoKBMGiroK_KdLive (KdLive),
  KEY ix_KdMGiroK (KdMGiroK, Hapus),
  KEY ix_IdMRek (IdMRek),
  KEY ix_IdMSup (IdMSup),
  KEY ix_IdMPrk (IdMPrk),
  KEY ix_TglJT (TglJT),
  KEY ix_Hapus (Hapus, Void)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Opening state of an incoming giro: exactly one row per giro, created with it.
CREATE TABLE qoKBTSAGiroM (
  IdTSAGiroM INT NOT NULL AUTO_INCREMENT,
  IdMGiroM INT NOT NULL DEFAULT 0,
  TglTSAGiroM DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IsCair TINYINT(1) NOT NULL DEFAULT 0,
  IsTolak TINYINT(1) NOT NULL DEFAULT 0,
  IdMRekCair INT NOT NULL DEFAULT 0,
  JmlPakai DECIMAL(19,4) NOT NULL DEFAULT 0,
  JmlGanti DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSAGiroM),
  UNIQUE KEY ux_IdMGiroM (IdMGiroM),
  KEY ix_IdMRekCair (IdMRekCair),
  KEY ix_TglTSAGiroM (TglTSAGiroM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Opening state of an outgoing giro: exactly one row per giro; cleared out of the giro's own account.
CREATE TABLE qoKBTSAGiroK (
  IdTSAGiroK INT NOT NULL AUTO_INCREMENT,
  IdMGiroK INT NOT NULL DEFAULT 0,
  TglTSAGiroK DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IsCair TINYINT(1) NOT NULL DEFAULT 0,
  IsTolak TINYINT(1) NOT NULL DEFAULT 0,
  JmlPakai DECIMAL(19,4) NOT NULL DEFAULT 0,
  JmlGanti DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSAGiroK),
  UNIQUE KEY ux_IdMGiroK (IdMGiroK),
  KEY ix_TglTSAGiroK (TglTSAGiroK)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Cash/bank/giro receipt (MK 1) or payment (MK 0); header means JenisMRef K/B/G.
CREATE TABLE qoKBTTransfer (
  IdTTransfer INT NOT NULL AUTO_INCREMENT,
  BuktiTTransfer VARCHAR(100) NOT NULL DEFAULT '',
  TglTTransfer DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  MK TINYINT(1) NOT NULL DEFAULT 0,
  JenisMRef CHAR(1) NOT NULL DEFAULT '',
  IdMRef INT NOT NULL DEFAULT 0,
  Total DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMSales INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  -- A number is unique among the live documents of one direction.
  BuktiLive VARCHAR(100) AS (IF(Hapus = 0, BuktiTTransfer, NULL)) PERSISTENT,
  PRIMARY KEY (IdTTransfer),
  UNIQUE KEY UX_qoKBTTransfer_BuktiLive (BuktiLive, MK),
  KEY ix_BuktiTTransfer (BuktiTTransfer, MK, Hapus),
  KEY ix_MK_Tgl (MK, Hapus, Void, TglTTransfer),
  KEY ix_TglTTransfer (TglTTransfer),
  KEY ix_MRef (JenisMRef, IdMRef),
  KEY ix_IdMSales (IdMSales),
  KEY ix_IdMCurrency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Lines: counter means K/B/G/S/D/P; Jml in the default currency, Jml / Kurs in the means' own.
CREATE TABLE qoKBTTransferD (
  IdTTransferD INT NOT NULL AUTO_INCREMENT,
  IdTTransfer INT NOT NULL DEFAULT 0,
  JenisMRef CHAR(1) NOT NULL DEFAULT '',
  IdMRef INT NOT NULL DEFAULT 0,
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTTransferD),
  KEY ix_IdTTransfer (IdTTransfer),
  KEY ix_MRef (JenisMRef, IdMRef),
  KEY ix_IdMCurrency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Giro clearing: MK 1 incoming giros cleared into IdMRek, MK 0 outgoing giros cleared out of it.
CREATE TABLE qoKBTCairGiro (
  IdTCairGiro INT NOT NULL AUTO_INCREMENT,
  BuktiTCairGiro VARCHAR(100) NOT NULL DEFAULT '',
  TglTCairGiro DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  MK TINYINT(1) NOT NULL DEFAULT 0,
  IdMRek INT NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  -- A number is unique among the live clearings of one direction.
  BuktiLive VARCHAR(100) AS (IF(Hapus = 0, BuktiTCairGiro, NULL)) PERSISTENT,
  PRIMARY KEY (IdTCairGiro),
  UNIQUE KEY UX_qoKBTCairGiro_BuktiLive (BuktiLive, MK),
  KEY ix_BuktiTCairGiro (BuktiTCairGiro, MK, Hapus),
  KEY ix_MK_Tgl (MK, Hapus, Void, TglTCairGiro),
  KEY ix_TglTCairGiro (TglTCairGiro),
  KEY ix_IdMRek (IdMRek)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- IdMGiro is an IdMGiroM when the header's MK is 1, an IdMGiroK when it is 0.
CREATE TABLE qoKBTCairGiroD (
  IdTCairGiroD INT NOT NULL AUTO_INCREMENT,
  IdTCairGiro INT NOT NULL DEFAULT 0,
  IdMGiro INT NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTCairGiroD),
  -- A giro stands at most once in one clearing.
  UNIQUE KEY UX_qoKBTCairGiroD_Giro (IdTCairGiro, IdMGiro),
  KEY ix_IdTCairGiro (IdTCairGiro),
  KEY ix_IdMGiro (IdMGiro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Giro bounce: MK 1 incoming, MK 0 outgoing giros.
CREATE TABLE qoKBTTolakGiro (
  IdTTolakGiro INT NOT NULL AUTO_INCREMENT,
  BuktiTTolakGiro VARCHAR(100) NOT NULL DEFAULT '',
  TglTTolakGiro DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  MK TINYINT(1) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTTolakGiro),
  KEY ix_BuktiTTolakGiro (BuktiTTolakGiro, MK, Hapus),
  KEY ix_MK_Tgl (MK, Hapus, Void, TglTTolakGiro),
  KEY ix_TglTTolakGiro (TglTTolakGiro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- IdMGiro as in the clearing lines, by the header's MK.
CREATE TABLE qoKBTTolakGiroD (
  IdTTolakGiroD INT NOT NULL AUTO_INCREMENT,
  IdTTolakGiro INT NOT NULL DEFAULT 0,
  IdMGiro INT NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTTolakGiroD),
  KEY ix_IdTTolakGiro (IdTTolakGiro),
  KEY ix_IdMGiro (IdMGiro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Replacement of a bounced giro (IdMGiro by MK as in the clearing lines).
CREATE TABLE qoKBTGantiGiro (
  IdTGantiGiro INT NOT NULL AUTO_INCREMENT,
  BuktiTGantiGiro VARCHAR(100) NOT NULL DEFAULT '',
  TglTGantiGiro DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  MK TINYINT(1) NOT NULL DEFAULT 0,
  IdMGiro INT NOT NULL DEFAULT 0,
  TotalGanti DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTGantiGiro),
  KEY ix_BuktiTGantiGiro (BuktiTGantiGiro, MK, Hapus),
  KEY ix_MK_Giro (MK, IdMGiro, Hapus, Void),
  KEY ix_MK_Tgl (MK, Hapus, Void, TglTGantiGiro),
  KEY ix_TglTGantiGiro (TglTGantiGiro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Replacing means K/B/G/S/D/P; giros and down payments of the header's side (by MK).
CREATE TABLE qoKBTGantiGiroD (
  IdTGantiGiroD INT NOT NULL AUTO_INCREMENT,
  IdTGantiGiro INT NOT NULL DEFAULT 0,
  JenisMRef CHAR(1) NOT NULL DEFAULT '',
  IdMRef INT NOT NULL DEFAULT 0,
  Jml DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency INT NOT NULL DEFAULT 0,
  Kurs DECIMAL(19,6) NOT NULL DEFAULT 1,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTGantiGiroD),
  KEY ix_IdTGantiGiro (IdTGantiGiro),
  KEY ix_MRef (JenisMRef, IdMRef),
  KEY ix_IdMCurrency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The balance of each cash ('K') and bank ('B') account with documents at the end of a posted
-- month, written by the posting run; the month's mark in qoGLTutup says they were written.
-- Rows of IdMRef -1 are older marks and name no account.
CREATE TABLE qoKBSaldoAkhir (
  Periode INT NOT NULL,
  Jenis CHAR(1) NOT NULL,
  IdMRef INT NOT NULL,
  Jml DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, Jenis, IdMRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The giros' states at the end of a posted month, both registers (MK 1 incoming, 0 outgoing),
-- written by the posting run: per giro with documents up to the month's last day, what the
-- documents used and replaced and how many clearings and bounces name it (each counts the
-- giro's nominal when read), and the two amounts as the giro status counts them (a cash/bank
-- document's total without its rate, the replacements' TotalGanti). The opening states are
-- read from their own table. A month keeps the giros still open at its end and those its
-- documents moved; a giro's state at a month's end is its latest row up to that month
-- (ix_Giro finds it).
CREATE TABLE qoKBGiroTutup (
  Periode INT NOT NULL,
  MK TINYINT NOT NULL,
  IdMGiro INT NOT NULL,
  JmlPakai DECIMAL(50,14) NOT NULL DEFAULT 0,
  NCair INT NOT NULL DEFAULT 0,
  NTolak INT NOT NULL DEFAULT 0,
  JmlGanti DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlPakaiStatus DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlGantiStatus DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, MK, IdMGiro),
  KEY ix_Giro (MK, IdMGiro, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
