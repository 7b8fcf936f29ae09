// Who is connected, read from the log lines.
import assert from "node:assert/strict";
import { test } from "node:test";
import { People } from "../../../src/web/page/people.js";

test("who is connected, as the log tells it", () => {
  const present = new People();
  const lines = [
    ["太郎:***太郎がホストに接続しました（本体バージョン：1）", ["太郎"]],
    ["花子:***花子がホストに接続しました（本体バージョン：1）", ["太郎", "花子"]],
    ["次郎:発言「***次郎がホストに接続しました」", ["太郎", "花子"]],
    ["主:クライアント（太郎）が切断しました", ["花子"]],
    ["主:ホスト権限により（花子）との接続を切断します", []],
  ];
  for (const [text, names] of lines) {
    present.take(text);
    assert.deepEqual(present.names, names, text);
  }
});

test("who the host says is connected joins the list, unless the log has since said they left", () => {
  const present = new People();
  present.take("花子:***花子がホストに接続しました（本体バージョン：1）");
  present.take("主:クライアント（太郎）が切断しました");
  present.seed(["一郎", "花子", "太郎"]);
  assert.deepEqual(present.names, ["花子", "一郎"]);
  present.take("太郎:***太郎がホストに接続しました（本体バージョン：1）");
  present.take("主:クライアント（太郎）が切断しました");
  present.take("太郎:***太郎がホストに接続しました（本体バージョン：1）");
  present.seed(["太郎"]);
  assert.deepEqual(present.names, ["花子", "一郎", "太郎"]);
});
