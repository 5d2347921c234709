"""Dialogue of every chapter and the chapter events.

Group ids: 10 * chapter + slot. Line ids (also their text ids):
900000 + 100 * chapter + 10 * slot + line (at most nine lines a group).
Slots: 1 opening (first wave, once ever), 2 boss entrance (its first line
places the boss), 3 short entrance after the first time, 4 boss defeated,
5 short victory after the first time, 6 death taunt (the boss wave), 7 boss
reaction to three perfect blocks, 8 mid-chapter beat after the elite of
wave 13 (once ever); chapter 12 adds 9 (the last stand) and 0 (the
execution window). Groups 1-3 are the lessons of chapter 1; groups 4-7
(chapter 0, slots 4-7) tell a death on the other waves of each region.
"""

from .common import (F_ADD_BUFF, F_ADD_ENEMY, F_NONE, F_REBORN_OVER_PAUSE,
                     SPEAKER_ENEMY as E, SPEAKER_NARRATOR as N,
                     SPEAKER_PLAYER as P, TRIG_ATTACK, TRIG_BLOCK,
                     TRIG_PERFECT_BLOCK)

# Each line: (speaker, cn, en, jp).
SCRIPT = {
    1: {
        "open": [
            (N, "维诺尔城陷落的第三夜，地牢的锁链断了。", "On the third night after Vornel fell, the dungeon chains broke.", "ヴォーネル陥落から三夜目、地下牢の鎖が切れた。"),
            (P, "守卫都死了……外面发生了什么？", "The guards are dead... what happened out there?", "看守が皆死んでいる……外で何があった？"),
            (N, "囚犯们抄起了武器。想活着出去，就得从他们中间杀出一条路。", "The prisoners have taken up arms. To get out alive, you must cut your way through.", "囚人たちが武器を取った。生きて出たければ、斬り抜けるしかない。"),
        ],
        "boss": [
            (E, "谁放你出来的？回你的笼子里去！", "Who let you out? Back in your cage!", "誰が出した？檻に戻れ！"),
            (P, "钥匙在你腰上。我自己来拿。", "The keys are on your belt. I'll take them myself.", "鍵はお前の腰だ。自分で取る。"),
        ],
        "boss_short": [(E, "又是你？这次我砸碎你的骨头！", "You again? This time I break your bones!", "またお前か？今度こそ骨を砕いてやる！")],
        "win": [
            (E, "钥匙……拿去吧……上面……更糟……", "The keys... take them... up there... it's worse...", "鍵は……持っていけ……上は……もっと酷い……"),
            (N, "狱卒倒下了。通往墓穴的铁门吱呀作响。", "The jailer falls. The iron door to the catacombs creaks open.", "牢番が倒れた。墓所へ続く鉄扉がきしみながら開く。"),
        ],
        "win_short": [(N, "狱卒再次倒下。", "The jailer falls once more.", "牢番は再び倒れた。")],
        "death": [(E, "老老实实待在牢里吧。", "Should've stayed in your cell.", "大人しく牢にいればよかったものを。")],
        "react": [(E, "你……在看我的动作？", "You're... reading my swings?", "お前……動きを読んでいるのか？")],
        "mid": [
            (P, "这些人不是普通的囚犯。他们在害怕什么。", "These aren't ordinary prisoners. They're afraid of something.", "ただの囚人じゃない。何かに怯えている。"),
            (N, "地底深处传来骨头摩擦的声音。", "From deep below comes the sound of grinding bone.", "地の底から骨の擦れる音が聞こえる。"),
        ],
    },
    2: {
        "open": [
            (N, "墓穴里的死者站了起来，眼窝里燃着蓝火。", "The dead of the catacombs stand, blue fire in their sockets.", "墓所の死者が立ち上がる。眼窩には青い火。"),
            (P, "死人也会拿剑吗……那就再杀一次。", "So the dead hold swords now... then I kill them again.", "死人も剣を握るのか……ならもう一度殺すまで。"),
        ],
        "boss": [
            (E, "咔……咔……", "Krrk... krrk...", "カタ……カタ……"),
            (N, "碎骨者拖着巨锤挡在路中央。它的重锤会砸穿格挡。", "The Bone Crusher drags its maul into your path. Its slam smashes through a guard.", "骨砕きが大槌を引きずり道を塞ぐ。その一撃は防御ごと砕く。"),
        ],
        "boss_short": [(N, "碎骨者又一次站了起来。", "The Bone Crusher rises again.", "骨砕きが再び立ち上がる。")],
        "win": [
            (N, "骨头散落一地，蓝火熄灭了。", "The bones scatter and the blue fire dies.", "骨が散らばり、青い火が消えた。"),
            (P, "有人在驱使它们。必须找到源头。", "Someone is driving them. I have to find the source.", "誰かが操っている。元凶を探さねば。"),
        ],
        "win_short": [(N, "蓝火再次熄灭。", "The blue fire goes out again.", "青い火がまた消えた。")],
        "death": [(E, "咔咔咔……", "Krr-krr-krr...", "カタカタカタ……")],
        "react": [(N, "碎骨者的动作迟疑了。", "The Bone Crusher hesitates.", "骨砕きの動きが鈍った。")],
        "mid": [
            (P, "墙上的铭文……“王将归来”？", "An inscription on the wall... 'The king shall return'?", "壁の銘文……「王は還る」？"),
            (N, "铭文下面，是一道新鲜的爪痕。", "Below it, a fresh claw mark.", "その下に、新しい爪痕がある。"),
        ],
    },
    3: {
        "open": [
            (N, "典狱大厅。通往地面的唯一大门就在前方。", "The Warden's Hall. The only gate to the surface lies ahead.", "典獄の大広間。地上への唯一の門が前にある。"),
            (P, "再坚持一下，就能见到天空了。", "A little further and I'll see the sky.", "あと少しで空が見える。"),
        ],
        "boss": [
            (E, "没有我的允许，任何人不得离开。", "No one leaves without my leave.", "我が許しなく、誰一人出さぬ。"),
            (E, "来吧，囚犯。看看你的格挡能撑几下。", "Come, prisoner. Let's see how long your guard holds.", "来い、囚人。その防御がいつまで持つか見せてみろ。"),
        ],
        "boss_short": [(E, "你还敢回来。", "You dare come back.", "よくも戻ってきたな。")],
        "win": [
            (E, "城……已经不在了……去森林……找答案……", "The keep... is gone... go to the woods... find the answer...", "城は……もうない……森へ……答えを探せ……"),
            (N, "大门开了。灰色的天空下，森林在燃烧。", "The gate opens. Under a grey sky, the forest is burning.", "門が開く。灰色の空の下、森が燃えている。"),
        ],
        "win_short": [(N, "典狱骑士再次倒下，大门敞开。", "The Warden Knight falls again and the gate stands open.", "典獄の騎士が再び倒れ、門が開く。")],
        "death": [(E, "规矩就是规矩。", "Rules are rules.", "規則は規則だ。")],
        "react": [(E, "好眼力。可惜你还是出不去。", "Good eyes. You still won't get out.", "いい目だ。だが出られはせぬ。")],
        "mid": [
            (P, "这些囚犯都戴着同一个烙印……", "These prisoners all bear the same brand...", "囚人たちは皆、同じ焼き印を……"),
            (N, "一只乌鸦，叼着一顶王冠。", "A crow holding a crown in its beak.", "冠をくわえた鴉の印だ。"),
        ],
    },
    4: {
        "open": [
            (N, "灰烬森林。树木焦黑，空气里满是烟味。", "The Ashen Woods. The trees are charred and the air tastes of smoke.", "灰の森。木々は焦げ、空気は煙の味がする。"),
            (P, "有人在树林里盯着我。", "Someone is watching me from the trees.", "木々の間から誰かが見ている。"),
            (N, "城陷那夜逃出地牢的卫兵也躲进了林子，如今和强盗混在一起。", "The guards who fled the dungeon the night the city fell hide in these woods now, thrown in with the bandits.", "陥落の夜に地下牢から逃げた衛兵たちも森に潜み、今は盗賊と手を組んでいる。"),
        ],
        "boss": [
            (E, "这片森林不欢迎外来者。", "This forest does not welcome strangers.", "この森はよそ者を歓迎しない。"),
            (P, "我只是路过。但你要拦，我就只能打过去。", "I'm only passing through. But if you stand in my way, I'll go through you.", "通りがかっただけだ。だが塞ぐなら押し通る。"),
        ],
        "boss_short": [(E, "又来了？我的枪可没有耐心。", "Back again? My spear has no patience.", "また来たか？私の槍は気が短い。")],
        "win": [
            (E, "你……不是强盗的人？", "You're... not one of the bandits?", "お前……盗賊の仲間じゃないのか？"),
            (E, "那就去他们的营地吧。我的族人被关在那里。", "Then go to their camp. My people are held there.", "なら奴らの野営地へ。私の一族が捕らわれている。"),
        ],
        "win_short": [(E, "去营地吧……", "Go to the camp...", "野営地へ……")],
        "death": [(E, "森林会埋葬你。", "The forest will bury you.", "森がお前を葬る。")],
        "react": [(E, "你的格挡……像老猎人一样准。", "Your blocks... true as an old hunter's.", "その受け……老練な狩人のようだ。")],
        "mid": [
            (N, "焦土上留着车辙，一直通向森林深处。", "Wheel ruts cut through the burnt ground, deep into the woods.", "焼け跡に轍が残り、森の奥へと続いている。"),
        ],
    },
    5: {
        "open": [
            (N, "强盗营地。抢来的粮食堆得像小山一样。", "The bandit camp. Stolen grain piled like hills.", "盗賊の野営地。奪った穀物が山のように積まれている。"),
            (P, "这些粮食够一座城活一个冬天。", "That's enough grain to feed a city through winter.", "これだけあれば街一つが冬を越せる。"),
        ],
        "boss": [
            (E, "哈！就是你在我的地盘上闹事？", "Ha! So you're the one making trouble on my turf?", "はっ！俺の縄張りで暴れてるのはお前か？"),
            (E, "我蓄力的时候，你最好祈祷自己能打断我。", "When I wind up, you'd better pray you can stop me.", "俺が溜めたら、止められるよう祈るんだな。"),
        ],
        "boss_short": [(E, "还没学乖？", "Haven't learned your lesson?", "まだ懲りないのか？")],
        "win": [
            (E, "粮食……拿走吧……反正巫妖王会把一切都变成骨头……", "Take the grain... the Lich Lord will turn it all to bone anyway...", "穀物は持っていけ……どうせリッチロードが全部骨に変える……"),
            (P, "巫妖王？", "The Lich Lord?", "リッチロード？"),
        ],
        "win_short": [(E, "你赢了……又一次……", "You win... again...", "お前の勝ちだ……またな……")],
        "death": [(E, "这营地里的东西，都是我的！", "Everything in this camp is mine!", "この野営地のものは全部俺のだ！")],
        "react": [(E, "该死，我的手臂发麻了！", "Damn it, my arm's gone numb!", "くそ、腕が痺れやがる！")],
        "mid": [
            (N, "被救出的商人塞给你一袋金币。", "A freed merchant presses a purse into your hand.", "助け出した商人が金貨袋を押し付けてきた。"),
            (N, "“拿着！接下来打倒的强盗，身上的钱都归你！”", "'Take it! Whatever the next bandits carry is yours!'", "「持っていけ！次に倒す盗賊の金はあんたのものだ！」"),
        ],
    },
    6: {
        "open": [
            (N, "森林最深处的神龛空空如也，只有一个僧人盘坐在门前。", "The shrine at the heart of the woods is empty, save for a monk seated at its door.", "森の最奥の祠は空っぽで、戸口に僧が一人座っている。"),
            (P, "他身上的铁衣……刀剑砍上去会怎样？", "That iron robe... what happens when a blade strikes it?", "あの鉄の衣……刃を当てたらどうなる？"),
        ],
        "boss": [
            (E, "刀剑伤不了我。除非你先破了我的定力。", "Blades cannot harm me. Not until you break my composure.", "刃では我は傷つかぬ。まず我が定力を破ることだ。"),
            (N, "铁衣僧未被击破时只会受到1点物理伤害。用完美格挡和连击削去他的韧性。", "Until the Iron Monk is broken, physical blows deal 1 damage. Wear his poise down with perfect blocks and hits.", "鉄衣の僧は崩すまで物理攻撃が1ダメージ。ジャスト防御と連撃で体幹を削れ。"),
        ],
        "boss_short": [(E, "心不静，刀不利。", "A restless heart makes a dull blade.", "心乱れれば、刃は鈍る。")],
        "win": [
            (E, "你的心……很静。", "Your heart... is still.", "お主の心は……静かだ。"),
            (E, "巫妖王在沼泽那头。去吧，愿你的刀不钝。", "The Lich Lord lies beyond the marsh. Go, and may your blade stay keen.", "リッチロードは沼の向こう。行け、刃の鈍らぬことを。"),
        ],
        "win_short": [(E, "去吧。", "Go.", "行け。")],
        "death": [(E, "急躁，是你的破绽。", "Haste is your opening.", "焦りこそお主の隙。")],
        "react": [(E, "好。再来。", "Good. Again.", "よし。もう一度。")],
        "mid": [
            (N, "神龛的香炉里还有余温。你感到心神安定。", "The shrine's censer is still warm. A calm settles over you.", "祠の香炉にまだ温もりがある。心が落ち着いていく。"),
        ],
    },
    7: {
        "open": [
            (N, "古墓沼泽。黑水淹没了古老的墓窖。", "The Barrow Marsh. Black water has swallowed the old crypts.", "墳墓の沼。黒い水が古い墓を呑み込んでいる。"),
            (P, "水下有东西在动。", "Something is moving under the water.", "水の下で何かが動いている。"),
        ],
        "boss": [
            (E, "生者的血……好温暖……", "The blood of the living... so warm...", "生者の血……温かい……"),
            (N, "怨灵收割者每次命中都会回复生命。别让它打中你。", "The Wraith Reaver heals with every hit. Don't let it land.", "怨霊の刈り手は当てるたびに回復する。当てさせるな。"),
        ],
        "boss_short": [(E, "再给我……一点血……", "Give me... a little more blood...", "もう少し……血を……")],
        "win": [
            (N, "怨灵发出长长的哀嚎，散成了雾。", "The wraith lets out a long wail and dissolves into fog.", "怨霊は長い悲鳴を上げ、霧となって消えた。"),
            (P, "雾的那头……有什么在聚集。", "Beyond the fog... something is gathering.", "霧の向こうで……何かが集まっている。"),
        ],
        "win_short": [(N, "怨灵再次散去。", "The wraith scatters once more.", "怨霊は再び散った。")],
        "death": [(E, "沉下来吧……和我们一起……", "Sink down... join us...", "沈め……我らと共に……")],
        "react": [(E, "为什么……碰不到你……", "Why... can't I touch you...", "なぜ……触れられぬ……")],
        "mid": [
            (N, "你在泥水中捡到一枚乌鸦王冠的徽章。", "In the mud you find a badge: a crow holding a crown.", "泥の中で、冠をくわえた鴉の徽章を拾った。"),
        ],
    },
    8: {
        "open": [
            (N, "白骨原野。古战场上的骸骨正爬向同一个地方。", "The Bone Fields. The skeletons of an old battlefield crawl toward one place.", "白骨の野。古戦場の骸骨が一か所へ這い寄っていく。"),
            (P, "它们在拼成什么东西……", "They're putting something together...", "何かを組み上げている……"),
        ],
        "boss": [
            (N, "千具白骨拼成的巨像站了起来，大地在颤抖。", "A colossus of a thousand bones rises, and the ground shakes.", "千の白骨でできた巨像が立ち上がり、大地が震える。"),
            (N, "它蓄力震地时无法格挡。趁蓄力时击破它的韧性，就能打断。", "Its quake cannot be blocked. Break its poise while it charges to stop it.", "地震の一撃は防げない。溜めている間に体幹を崩せば止められる。"),
        ],
        "boss_short": [(N, "白骨巨像再次拼合。", "The Bone Colossus reassembles.", "白骨の巨像が再び組み上がる。")],
        "win": [
            (N, "巨像轰然倒塌，白骨如雨落下。", "The colossus crashes down and bones rain across the field.", "巨像が崩れ落ち、白骨が雨のように降る。"),
            (P, "最后一座堡垒，就在沼泽尽头。", "The last keep stands at the marsh's end.", "最後の砦は沼の果てだ。"),
        ],
        "win_short": [(N, "巨像再次崩塌。", "The colossus falls apart again.", "巨像は再び崩れた。")],
        "death": [(N, "白骨将你埋没。", "The bones bury you.", "白骨がお前を埋め尽くす。")],
        "react": [(N, "巨像的关节发出碎裂声。", "The colossus's joints crack.", "巨像の関節が軋んだ。")],
        "mid": [
            (N, "骸骨们忽然停下，齐齐望向北方的城塞。", "The skeletons suddenly stop and all look north, toward the citadel.", "骸骨たちが一斉に止まり、北の城塞を見つめた。"),
        ],
    },
    9: {
        "open": [
            (N, "墓园骑士堡。沼泽在这里到了尽头。", "The Grave Knight's Keep, where the marsh ends.", "墓所騎士の砦。沼はここで終わる。"),
            (P, "过了这里，就是黑色城塞。", "Past this lies the Black Citadel.", "ここを越えれば黒き城塞だ。"),
        ],
        "boss": [
            (E, "我曾是维诺尔的骑士。如今我守护的是死亡。", "I was once a knight of Vornel. Now I guard death itself.", "我はかつてヴォーネルの騎士。今は死を守る。"),
            (E, "我的诅咒劈砍需要蓄力。看清我松手的那一刻。", "My cursed blow must be charged. Watch for the moment I let go.", "呪いの一太刀には溜めがいる。放つ瞬間を見極めよ。"),
        ],
        "boss_short": [(E, "你还未放弃。很好。", "You have not given up. Good.", "まだ諦めぬか。良い。")],
        "win": [
            (E, "谢谢你……让我解脱……", "Thank you... for setting me free...", "礼を言う……解き放ってくれて……"),
            (E, "巫妖王……就是我们的国王……阻止他……", "The Lich Lord... is our king... stop him...", "リッチロードは……我らの王だ……止めてくれ……"),
        ],
        "win_short": [(E, "阻止……国王……", "Stop... the king...", "王を……止めよ……")],
        "death": [(E, "安息吧，战士。", "Rest, warrior.", "眠れ、戦士よ。")],
        "react": [(E, "这份技艺……你也曾是骑士吗？", "Such skill... were you a knight too?", "その技……お主も騎士だったのか？")],
        "mid": [
            (N, "堡垒的墙上挂着旧王的画像，头戴乌鸦王冠。", "On the keep's wall hangs a portrait of the old king, wearing the crow crown.", "砦の壁に旧王の肖像が掛かっている。鴉の王冠を戴いて。"),
        ],
    },
    10: {
        "open": [
            (N, "黑色城塞的大门前，人与骸骨并肩列阵。", "Before the gate of the Black Citadel, the living and the dead stand in one line.", "黒き城塞の門前、生者と死者が肩を並べて陣を組む。"),
            (P, "活人也在替他卖命？", "The living fight for him too?", "生きた者まで奴に仕えているのか？"),
        ],
        "boss": [
            (E, "王许诺我们永生。你凭什么夺走它？", "The king promised us eternity. By what right do you take it?", "王は永遠を約束した。何の権利で奪う？"),
            (P, "那不是永生，是一座坟墓。", "That isn't eternity. It's a grave.", "それは永遠じゃない。墓だ。"),
        ],
        "boss_short": [(E, "我的双刃还渴着呢。", "My blades are still thirsty.", "我が双刃はまだ渇いている。")],
        "win": [
            (E, "永生……原来……这么冷……", "Eternity... is so... cold...", "永遠とは……こんなにも……冷たい……"),
            (N, "城塞的大门缓缓打开。", "The citadel gate slowly opens.", "城塞の門がゆっくりと開いた。"),
        ],
        "win_short": [(N, "大门再次打开。", "The gate opens again.", "門が再び開いた。")],
        "death": [(E, "为王而死，是你的荣幸。", "To die for the king is an honour.", "王のために死ねることを誇れ。")],
        "react": [(E, "什么？我的舞步被看穿了？", "What? You see through my dance?", "何？我が舞を見切ったと？")],
        "mid": [
            (N, "城门上刻着一行字：“王不死，国不亡”。", "Carved above the gate: 'While the king lives, the realm stands.'", "門に刻まれた言葉：「王死せずば、国滅びず」。"),
        ],
    },
    11: {
        "open": [
            (N, "千刃大厅。每一把兵刃都属于一位战死的英雄。", "The Hall of a Thousand Blades. Each weapon belonged to a fallen hero.", "千刃の間。どの刃も倒れた英雄のものだ。"),
            (P, "它们在颤动……像是在等着被拿起。", "They're trembling... as if waiting to be wielded.", "震えている……握られるのを待つように。"),
            (N, "刀光里映出你打倒过的对手。巫妖王借这些兵刃，让他们的影子再次站了起来。", "The blades mirror the foes you have beaten. Through them the Lich Lord raises their shades once more.", "刃にかつて倒した者たちの姿が映る。リッチロードはこの刃を通し、その影を再び立たせた。"),
        ],
        "boss": [
            (E, "这座大厅的守卫，从不让人通过。", "The guardian of this hall lets no one pass.", "この広間の守護者は誰も通さぬ。"),
            (P, "你们都是被他唤醒的。我会让你们安息。", "He woke every one of you. I'll let you rest.", "皆、奴に起こされたんだ。眠らせてやる。"),
        ],
        "boss_short": [(E, "回去吧。", "Turn back.", "引き返せ。")],
        "win": [
            (N, "千把兵刃同时落地，大厅安静下来。", "A thousand blades fall at once, and the hall goes quiet.", "千の刃が一斉に落ち、広間が静まり返る。"),
            (P, "王座就在上面。", "The throne is just above.", "玉座はこの上だ。"),
        ],
        "win_short": [(N, "大厅再次安静。", "The hall falls silent again.", "広間は再び静まった。")],
        "death": [(E, "你的兵刃，也将陈列在此。", "Your blade will hang here too.", "お前の刃もここに並ぶのだ。")],
        "react": [(E, "这样的格挡……我只在英雄身上见过。", "Blocks like that... I've only seen them from heroes.", "そのような受けは……英雄にしか見たことがない。")],
        "mid": [
            (N, "一把断剑上刻着你的名字。你不记得自己来过这里。", "A broken sword bears your name. You don't remember ever being here.", "折れた剣にあなたの名が刻まれている。ここに来た覚えはない。"),
        ],
    },
    12: {
        "open": [
            (N, "巫妖王座。旧王坐在骨头堆成的王座上，戴着乌鸦王冠。", "The Throne of the Lich. The old king sits on a throne of bones, wearing the crow crown.", "リッチの玉座。旧王が骨の玉座に座り、鴉の王冠を戴いている。"),
            (P, "是你打开了地牢的锁。", "You were the one who opened the dungeon locks.", "地下牢の鍵を開けたのはお前だな。"),
            (N, "空洞的眼窝转向你，像是在等一位老朋友。", "The hollow sockets turn to you, as if greeting an old friend.", "空っぽの眼窩がこちらを向く。旧友を迎えるように。"),
            (N, "王座两旁，千刃大厅唤起的影子仍在守卫。", "Beside the throne, the shades the Hall of Blades raised still stand guard.", "玉座の両脇では、千刃の間が呼び起こした影がなお守りについている。"),
        ],
        "boss": [
            (E, "我的勇士，你终于回来了。", "My champion. At last you return.", "我が勇士よ、ついに戻ったか。"),
            (E, "我的枪不会被普通格挡挡住。让我看看你还记得多少。", "A common guard will not stop my lance. Show me how much you remember.", "我が槍は並の防御では止まらぬ。どれほど覚えているか見せよ。"),
        ],
        "boss_short": [(E, "回来吧，我的勇士。", "Come back to me, my champion.", "戻れ、我が勇士よ。")],
        "win": [
            (E, "这就是……你的答案吗……", "So this... is your answer...", "これが……お前の答えか……"),
            (N, "乌鸦王冠落地，碎成了灰。维诺尔的亡者终于安息。", "The crow crown falls and crumbles to ash. The dead of Vornel rest at last.", "鴉の王冠が落ち、灰となった。ヴォーネルの死者はようやく眠りについた。"),
            (P, "天亮了。", "Dawn is breaking.", "夜が明ける。"),
        ],
        "win_short": [(N, "巫妖王再次化为灰烬。天亮了。", "The Lich Lord turns to ash once more. Dawn breaks.", "リッチロードは再び灰となり、夜が明けた。")],
        "death": [(E, "跪下吧，我的勇士。", "Kneel, my champion.", "跪け、我が勇士よ。")],
        "react": [(E, "对……就是这样……你还记得。", "Yes... just like that... you remember.", "そうだ……それだ……覚えているな。")],
        "mid": [
            (N, "通往王座的阶梯上，骸骨纷纷向你跪下。", "On the stairs to the throne, skeletons kneel as you pass.", "玉座への階段で、骸骨たちがあなたに跪く。"),
        ],
    },
}

# Lessons of chapter 1 (groups 1-3) and the finale's extras (slots 9 and 0
# of chapter 12).
TUTORIAL_BLOCK = [
    (N, "很好。按住格挡能挡下攻击，但会被推开、损失少量韧性。",
     "Good. Holding block stops a blow, but pushes you back and costs a little poise.",
     "いいぞ。防御を押し続ければ攻撃を防げるが、押され体幹も少し減る。"),
    (N, "在敌人出手前的一瞬间按下格挡，就是完美格挡：反而削去对手的韧性。",
     "Press block just as the enemy's blow lands for a perfect block: it costs them poise instead.",
     "敵の攻撃が当たる直前に防御を押せばジャスト防御。逆に相手の体幹を削る。"),
]
TUTORIAL_PERFECT = [
    (N, "完美格挡！韧性被削空的敌人会陷入眩晕，任你攻击。",
     "A perfect block! A foe whose poise runs out is stunned and open to your blows.",
     "ジャスト防御！体幹が尽きた敵は気絶し、攻撃し放題になる。"),
]
TUTORIAL_ATTACK = [
    (N, "下一个敌人持盾。盾击会撞开格挡，看到它蓄势时就攻击，趁它出手前击破它的韧性。",
     "The next foe carries a shield. Its bash breaks a guard: when you see it wind up, attack and break its poise before it lands.",
     "次の敵は盾持ちだ。盾撃は防御を崩す。構えを見たら攻めて、放たれる前に体幹を崩せ。"),
]
LAST_STAND = [
    (N, "倒下的瞬间，千刃大厅里的英雄之魂托住了你。",
     "As you fall, the heroes' spirits from the Hall of Blades catch you.",
     "倒れる刹那、千刃の間の英雄たちの魂があなたを支えた。"),
    (P, "还没结束。", "It's not over.", "まだ終わらない。"),
]
EXECUTION = [
    (N, "十次完美格挡，王的架势出现了裂痕。英雄之魂借给你一击必杀之力！",
     "Ten perfect blocks have cracked the king's stance. The heroes lend you a killing edge!",
     "十度のジャスト防御で王の構えに亀裂が走る。英雄の魂が必殺の力を貸す！"),
]

# A death on a wave without the boss: the narrator speaks, so no foe voices
# a line that is not its own. One line per region (chapters 1-3, 4-6, ...).
REGION_DEATHS = [
    [(N, "你倒在冰冷的石板上，地牢里又多了一具尸体。", "You fall on the cold flagstones; the dungeon keeps one more body.", "冷たい石畳に倒れた。地下牢の骸がまたひとつ増える。")],
    [(N, "你倒在焦黑的林间，灰烬慢慢落在你身上。", "You fall among the blackened trees, and ash settles over you.", "焦げた木々の間に倒れ、灰が静かに降り積もる。")],
    [(N, "你倒进黑水里，雾中的低语越来越近。", "You fall into the black water; the whispers in the fog draw closer.", "黒い水に倒れ込む。霧の囁きが近づいてくる。")],
    [(N, "你倒在城塞的台阶上，王座上的身影一动不动。", "You fall on the citadel steps; the figure on the throne does not stir.", "城塞の階段に倒れた。玉座の影は微動だにしない。")],
]


def region_death_group(chapter):
    return group_id(0, 4 + (chapter - 1) // 3)


GIFTS = {5: 10126, 6: 10125}  # mid-chapter story gifts (buff ids)


def line_id(chapter, slot, n):
    # 9 0CC S N: keeps every line inside the dialogue text block 900000-906407.
    assert 0 <= slot <= 9 and 1 <= n <= 9, (chapter, slot, n)
    return 900000 + 100 * chapter + 10 * slot + n


def group_id(chapter, slot):
    return 10 * chapter + slot


def _lines(book, chapter, slot, lines, first_func=None, last_func=None):
    rows, ids = [], []
    for n, (speaker, cn, en, jp) in enumerate(lines, 1):
        lid = line_id(chapter, slot, n)
        book.add(lid, cn, en, jp, f"dialogue {lid}")
        row = {"ID": lid, "Camp": speaker, "Desc": lid, "Func": F_NONE, "Value": [],
               "Strs": [], "FuncF": F_NONE, "ValueF": [], "StrsF": []}
        if n == 1 and first_func:
            row["FuncF"], row["ValueF"] = first_func
        if n == len(lines) and last_func:
            row["Func"], row["Value"] = last_func
        rows.append(row)
        ids.append(lid)
    return rows, ids


def _group(gid, ids, count=0, change=(), trigger=0, trigger_count=0, reset=False):
    return {"ID": gid, "List": ids, "Count": count, "Change": list(change),
            "TriggerType": trigger, "TriggerCount": trigger_count, "ChapterReset": reset}


def dialogue_rows(book):
    lines, groups = [], []

    def add(c, slot, script, **kw):
        funcs = {k: kw.pop(k) for k in ("first_func", "last_func") if k in kw}
        rows, ids = _lines(book, c, slot, script, **funcs)
        lines.extend(rows)
        groups.append(_group(group_id(c, slot), ids, **kw))

    for c, s in SCRIPT.items():
        add(c, 1, s["open"], count=1)
        add(c, 2, s["boss"], change=(1, group_id(c, 3)), first_func=(F_ADD_ENEMY, []))
        add(c, 3, s["boss_short"], first_func=(F_ADD_ENEMY, []))
        add(c, 4, s["win"], change=(1, group_id(c, 5)))
        add(c, 5, s["win_short"])
        add(c, 6, s["death"])
        add(c, 7, s["react"], trigger=TRIG_PERFECT_BLOCK, trigger_count=3)
        gift = GIFTS.get(c)
        add(c, 8, s["mid"], count=1, last_func=(F_ADD_BUFF, [gift]) if gift else None)
    # The lessons of the first waves (chapter 0 in the line ids, groups 1-3).
    add(0, 1, TUTORIAL_BLOCK, count=1, trigger=TRIG_BLOCK, trigger_count=1)
    add(0, 2, TUTORIAL_PERFECT, count=1, trigger=TRIG_PERFECT_BLOCK, trigger_count=1)
    add(0, 3, TUTORIAL_ATTACK, count=1)
    for r, script in enumerate(REGION_DEATHS):
        add(0, 4 + r, script)
    # The Iron Monk tells a player who only hacks at him what to do.
    add(6, 9, [(E, "你的刀只是在刮铁皮。先破我的定力。", "Your blade only scratches iron. Break my composure first.",
                "その刃は鉄を掻くだけだ。まず我が定力を破れ。")],
        trigger=TRIG_ATTACK, trigger_count=15)
    # The last stand: once in the whole game, the final boss's first kill is undone.
    # After its one play the group hands over to the chapter's death taunt.
    add(12, 9, LAST_STAND, change=(1, group_id(12, 6)), last_func=(F_REBORN_OVER_PAUSE, []))
    add(12, 0, EXECUTION, trigger=TRIG_PERFECT_BLOCK, trigger_count=10,
        last_func=(F_ADD_BUFF, [10401]))
    return lines, groups


def wave_dialogues(c, w):
    """StartD, DeadD, EndD and OtherD of wave w of chapter c."""
    start = group_id(c, 1) if w == 1 else group_id(c, 2) if w == 25 else 0
    # The boss's own taunt only where the boss fights.
    dead = group_id(c, 6) if w == 25 else region_death_group(c)
    if c == 12 and w == 25:
        dead = group_id(12, 9)
    end = group_id(c, 8) if w == 13 else group_id(c, 4) if w == 25 else 0
    other = []
    if w == 25:
        other.append(group_id(c, 7))
    if c == 1 and w == 2:
        other.append(group_id(0, 1))
    if c == 1 and w == 3:
        start = group_id(0, 3)  # the first guard breaker is about to step in
        other.append(group_id(0, 2))
    if c == 6 and w == 25:
        other.append(group_id(6, 9))
    if c == 12 and w == 25:
        other.append(group_id(12, 0))
    return {"StartD": start, "DeadD": dead, "EndD": end, "OtherD": other}


# Chapter events: scenes between waves with a choice. (id, icon, texts,
# choices: (id, icon, outcome type, value, (answer, result) per language)).
# Outcome types: 1 gold, 2 heal per mille, 3 experience.
EVENTS = [
    (1, "Event/prisoner", (("受伤的囚犯", "一个受伤的囚犯蜷缩在角落，向你伸出手。"), ("Wounded Prisoner", "A wounded prisoner huddles in a corner, reaching out to you."), ("傷ついた囚人", "傷ついた囚人が隅でうずくまり、手を伸ばしている。")), [
        (101, "Event/help", 3, 20, (("扶他起来", "他告诉你一条近路。"), ("Help him up", "He tells you of a shortcut."), ("助け起こす", "彼は近道を教えてくれた。"))),
        (102, "Event/search", 1, 60, (("搜他的口袋", "你找到几枚金币，他没有反抗。"), ("Search his pockets", "You find a few coins; he does not resist."), ("懐を探る", "数枚の金貨を見つけた。彼は抵抗しなかった。"))),
    ]),
    (2, "Event/altar", (("骨之祭坛", "墓穴深处有一座祭坛，上面摆着一只骨杯。"), ("Altar of Bones", "Deep in the catacombs stands an altar with a bone cup."), ("骨の祭壇", "墓所の奥に骨の杯を載せた祭壇がある。")), [
        (103, "Event/drink", 2, 200, (("饮下杯中物", "冰冷的液体流过喉咙，伤口在愈合。"), ("Drink from the cup", "Cold liquid runs down your throat; your wounds close."), ("杯を飲み干す", "冷たい液体が喉を通り、傷が塞がっていく。"))),
        (104, "Event/smash", 3, 30, (("砸碎祭坛", "祭坛碎裂，墓穴里的蓝火暗了一瞬。"), ("Smash the altar", "The altar shatters; the blue fires dim for a moment."), ("祭壇を砕く", "祭壇が砕け、墓所の青い火が一瞬陰った。"))),
    ]),
    (3, "Event/merchant", (("流浪商人", "一个商人在烧焦的树下摆摊。"), ("Wandering Merchant", "A merchant has set up a stall under a burnt tree."), ("流れの商人", "焼けた木の下で商人が店を広げている。")), [
        (105, "Event/buy", 2, 150, (("买一瓶药水", "药水很苦，但很管用。"), ("Buy a potion", "Bitter, but it works."), ("薬を買う", "苦いがよく効く。"))),
        (106, "Event/warn", 1, 100, (("提醒他有强盗", "他感激地塞给你一些金币。"), ("Warn him of bandits", "He gratefully presses some gold on you."), ("盗賊のことを教える", "彼は感謝して金貨をくれた。"))),
    ]),
    (4, "Event/cage", (("囚笼", "营地边的笼子里关着一个女猎手的族人。"), ("The Cage", "A cage at the camp's edge holds one of the huntress's people."), ("檻", "野営地の端の檻に女狩人の一族が捕らわれている。")), [
        (107, "Event/free", 3, 40, (("打开笼子", "他向你道谢，消失在林中。"), ("Open the cage", "He thanks you and vanishes into the trees."), ("檻を開ける", "彼は礼を言い、森に消えた。"))),
        (108, "Event/ask", 1, 120, (("问他强盗藏宝的地方", "他指了指一棵空心树，里面有金币。"), ("Ask where the loot is", "He points to a hollow tree full of coins."), ("隠し財宝を尋ねる", "彼が指した木の洞に金貨があった。"))),
    ]),
    (5, "Event/fog", (("雾中低语", "沼泽的雾里传来低语，叫着你的名字。"), ("Whispers in the Fog", "Whispers in the marsh fog call your name."), ("霧の囁き", "沼の霧から、あなたの名を呼ぶ囁きが聞こえる。")), [
        (109, "Event/follow", 3, 60, (("循声而去", "你找到一具旧骑士的遗骸，他手里握着地图。"), ("Follow the voice", "You find an old knight's remains, a map in his hand."), ("声を追う", "古い騎士の亡骸を見つけた。手には地図が。"))),
        (110, "Event/ignore", 2, 150, (("捂住耳朵前进", "低语渐渐远去，你的心神安定下来。"), ("Cover your ears and press on", "The whispers fade and your mind steadies."), ("耳を塞いで進む", "囁きは遠のき、心が落ち着いた。"))),
    ]),
    (6, "Event/grave", (("无名之墓", "一座新坟，墓碑上什么也没写。"), ("Nameless Grave", "A fresh grave with a blank headstone."), ("名もなき墓", "墓石に何も刻まれていない新しい墓。")), [
        (111, "Event/pray", 2, 200, (("为死者祈祷", "一阵暖风拂过，你感到疲惫消散。"), ("Pray for the dead", "A warm wind passes and your weariness lifts."), ("死者に祈る", "暖かな風が吹き、疲れが消えた。"))),
        (112, "Event/dig", 1, 200, (("挖开坟墓", "里面只有一袋陪葬的金币。"), ("Dig it up", "Inside is only a purse of burial coins."), ("墓を掘る", "中には副葬の金貨袋だけがあった。"))),
    ]),
    (7, "Event/armory", (("废弃军械库", "城塞外墙下有一间废弃的军械库。"), ("Abandoned Armoury", "An abandoned armoury below the citadel's outer wall."), ("打ち捨てられた武器庫", "城塞の外壁の下に打ち捨てられた武器庫がある。")), [
        (113, "Event/sharpen", 3, 80, (("磨利兵器", "你在磨刀石上重新磨亮了刃口。"), ("Sharpen your weapon", "You hone your edge on the old whetstone."), ("武器を研ぐ", "古い砥石で刃を研ぎ直した。"))),
        (114, "Event/loot", 1, 300, (("搜刮物资", "你找到一箱没人领的军饷。"), ("Loot the stores", "You find an unclaimed chest of soldiers' pay."), ("物資を漁る", "受け取り手のない兵の給金箱を見つけた。"))),
    ]),
    (8, "Event/crown", (("乌鸦的低语", "一只乌鸦落在你肩上，嘴里叼着一片王冠碎片。"), ("The Crow's Whisper", "A crow lands on your shoulder, a shard of crown in its beak."), ("鴉の囁き", "鴉が肩に止まった。冠のかけらをくわえている。")), [
        (115, "Event/take", 3, 100, (("收下碎片", "碎片在你手中发烫，过去的记忆涌上心头。"), ("Take the shard", "It burns in your hand; old memories rise."), ("かけらを受け取る", "手の中で熱を帯び、昔の記憶が蘇る。"))),
        (116, "Event/shoo", 2, 250, (("赶走乌鸦", "乌鸦飞走了，你感到一阵轻松。"), ("Shoo the crow away", "The crow flies off and you feel lighter."), ("鴉を追い払う", "鴉が飛び去り、気が軽くなった。"))),
    ]),
]


def event_pool(group):
    return [2 * group - 1, 2 * group]


def event_rows(book):
    events, choices = [], []
    for eid, icon, texts, opts in EVENTS:
        name = 146000 + 10 * eid
        (cn, en, jp) = texts
        book.add(name, cn[0], en[0], jp[0], f"event {eid} name")
        book.add(name + 1, cn[1], en[1], jp[1], f"event {eid} text")
        ids = []
        for cid, cicon, kind, value, (ccn, cen, cjp) in opts:
            desc = 147000 + 10 * cid
            book.add(desc, ccn[0], cen[0], cjp[0], f"choice {cid}")
            book.add(desc + 1, ccn[1], cen[1], cjp[1], f"choice {cid} result")
            choices.append({"ID": cid, "Desc": desc, "ResultDesc": desc + 1, "Icon": cicon,
                            "Type": kind, "Value": value})
            ids.append(cid)
        events.append({"ID": eid, "Name": name, "Icon": icon, "Desc": name + 1, "Choices": ids})
    return events, choices
