"""Text content of Merge Borough: English and Simplified Chinese.

gen_tables.py writes assets/language/en.xml and zh.xml from the entries below, in this
order. Every entry is (key, English, Chinese). Keep placeholders such as {0} identical in
both languages; check_tables.py verifies it.
"""

# Building names, level 1 to 50: from a straw hut to a city in the sky.
BUILDINGS = [
    ("Straw Hut", "草棚小屋"),
    ("Log Cabin", "原木小屋"),
    ("Cozy Cottage", "温馨小屋"),
    ("Garden House", "花园小屋"),
    ("Brick House", "红砖房"),
    ("Corner Bakery", "街角面包房"),
    ("Flower Shop", "花店"),
    ("Village Inn", "乡村客栈"),
    ("Windmill", "风车磨坊"),
    ("Farm Manor", "农庄大宅"),
    ("Corner Café", "街角咖啡馆"),
    ("Town Library", "小镇图书馆"),
    ("Clock Tower", "钟楼"),
    ("Market Hall", "集市大厅"),
    ("Fire Station", "消防站"),
    ("Post Office", "邮局"),
    ("Schoolhouse", "学堂"),
    ("Town Hall", "市政厅"),
    ("Lighthouse", "灯塔"),
    ("Grand Hotel", "大饭店"),
    ("Theatre", "大剧院"),
    ("Museum", "博物馆"),
    ("Department Store", "百货商场"),
    ("Railway Station", "火车站"),
    ("Observatory", "天文台"),
    ("Concert Hall", "音乐厅"),
    ("Cathedral", "大教堂"),
    ("University", "大学"),
    ("Stadium", "体育场"),
    ("Harbour Tower", "港口塔楼"),
    ("Office Block", "写字楼"),
    ("Shopping Mall", "购物中心"),
    ("Glass Tower", "玻璃大厦"),
    ("Central Station", "中央车站"),
    ("Skyscraper", "摩天大楼"),
    ("Twin Towers", "双子塔"),
    ("TV Tower", "电视塔"),
    ("Sky Garden", "空中花园"),
    ("Mega Tower", "巨型塔楼"),
    ("Royal Palace", "皇家宫殿"),
    ("Cloud Terrace", "云端露台"),
    ("Floating Isle", "浮空岛"),
    ("Sky Castle", "天空城堡"),
    ("Star Port", "星港"),
    ("Aurora Spire", "极光尖塔"),
    ("Cloud Harbour", "云海港湾"),
    ("Sky Borough", "天空城区"),
    ("Celestial Citadel", "天穹堡垒"),
    ("Moon Gate", "月之门"),
    ("Sky City", "天空之城"),
]

SKILLS = [
    ("Buff1", "Income Boost", "收益提升"),
    ("Buff2", "Builder's Discount", "建筑折扣"),
    ("Buff3", "Offline Income", "离线收益"),
    ("Buff4", "Production Speed", "生产速度"),
    ("Buff5", "Offline Time", "离线时长"),
]

# Warnings shown in the toast.
WARNINGS = [
    ("WarningNoMoreBlock", "No free plot! Merge or sell a building first.",
     "没有空地了！先合成或出售一座建筑吧。"),
    ("NoMoreCoin", "Not enough coins!", "金币不足！"),
    ("NotEnoughDiamond", "Not enough diamonds!", "钻石不足！"),
    ("NetWordBroken", "No video is available right now. Please try again later.",
     "暂时没有可观看的视频，请稍后再试。"),
    ("SpeedTimeLimit", "Your speed boost is already close to the 12-hour limit.",
     "加速时间已接近12小时上限。"),
    ("NoProfit", "Your borough has no income yet. Place a building first!",
     "你的城镇还没有收益，先放一座建筑吧！"),
    ("MergeBoxMore", "Keep merging! The merge box opens after 20 merges.",
     "继续合成吧！合成20次即可打开合成宝箱。"),
]

# Labels that the game composes with numbers.
LABELS = [
    ("Income", "Income x{0}", "收益 x{0}"),
    ("EarnSpeed", "Speed", "速度"),
    ("PerSecond", "/s", "/秒"),
    ("Free", "Free", "免费"),
    ("BoughtCount", "Bought: ", "已购买："),
    ("LevelUpGet", " to unlock", "解锁"),
    ("Tip1", "Your vault was full! Upgrade Offline Time to keep earning for longer.",
     "金库已满！升级离线时长，离开时能赚得更久。"),
    ("Tip2", "+1 free spin every 8 hours", "每8小时获得1次免费转动"),
    ("Tip3", "While you were away, your borough earned:", "你离开期间，城镇赚到了："),
    ("ACHIEVEMENTS", "Achievements", "成就"),
    ("IncomePackDes", "Every building earns 5x coins for a short while!",
     "短时间内所有建筑收益翻5倍！"),
]

# Local notifications: "Pushmessage" + kind + "_" + variant.
PUSH = [
    ("Pushmessage1_1", "Your borough has been busy. Come and collect your coins!",
     "你的城镇一直在忙碌，快来收金币吧！"),
    ("Pushmessage2_1", "Lunch break? Your buildings have cooked up a pile of coins.",
     "午休时间到！你的建筑已经攒下一大堆金币。"),
    ("Pushmessage2_2", "The townsfolk are waiting for their mayor. Drop by at noon!",
     "居民们在等市长回来，中午来看看吧！"),
    ("Pushmessage2_3", "A midday merge keeps the borough growing. See you soon!",
     "中午合成一下，城镇天天长大。快回来吧！"),
    ("Pushmessage3_1", "It's been three days! Your borough misses you.",
     "已经三天没见啦！你的城镇很想你。"),
    ("Pushmessage3_2", "New buildings are waiting to be merged. Come back and build!",
     "新的建筑正等着合成，回来继续建造吧！"),
    ("Pushmessage4_1", "A whole week! Come back, your Sky City dream is waiting.",
     "整整一周了！回来吧，天空之城的梦想还在等你。"),
    ("Pushmessage5_1", "Your vault is full! Collect your offline coins before they stop piling up.",
     "金库已满！快来领取离线金币，别让收益停下。"),
]

# Random prize events: "speech=prize text=picture". Coin events (1-4) get the amount
# appended to the prize text; 5-6 offer five diamonds, 7-8 two gift boxes.
RANDOM_EVENTS = [
    ("Randomevents1",
     "Mayor's bonus! The council voted to reward our hardest-working builder.=Coins: =mayor",
     "市长奖金！议会决定奖励最勤劳的建设者。=金币：=mayor"),
    ("Randomevents2",
     "The bakery sold out by noon! Here is a share of today's takings.=Coins: =baker",
     "面包房中午就卖光啦！这是今天的一份分红。=金币：=baker"),
    ("Randomevents3",
     "I found an old coin jar while digging the new road!=Coins: =worker",
     "修新路时挖到了一罐旧金币！=金币：=worker"),
    ("Randomevents4",
     "Tourists love our streets. They left a generous tip!=Coins: =tourist",
     "游客们很喜欢我们的街道，留下了丰厚的小费！=金币：=tourist"),
    ("Randomevents5",
     "Something is sparkling in the fountain. Want to fish it out?=5 diamonds=fairy",
     "喷泉里有东西在闪闪发光，要捞出来吗？=钻石×5=fairy"),
    ("Randomevents6",
     "A miner passing through wants to thank you for the warm welcome.=5 diamonds=miner",
     "路过的矿工想感谢你的热情款待。=钻石×5=miner"),
    ("Randomevents7",
     "Special delivery! Two mystery parcels just arrived for the borough.=2 gift boxes=postman",
     "特快专递！两个神秘包裹刚刚送到城镇。=礼盒×2=postman"),
    ("Randomevents8",
     "The festival committee has prizes left over. Take two boxes!=2 gift boxes=clown",
     "庆典委员会还剩些奖品，送你两个礼盒！=礼盒×2=clown"),
]

# Speech bubble of the head character: "dialogue" holds the line count.
DIALOGUE = [
    ("Merge two equal buildings to build something bigger!",
     "把两座相同的建筑合在一起，就能造出更大的建筑！"),
    ("Every building earns coins by itself, second by second.",
     "每座建筑都会自己一秒一秒地赚金币。"),
    ("Gift boxes drop onto free plots. Keep a plot empty!",
     "礼盒会落在空地上，记得留一块空地哦！"),
    ("Skills make every coin count. Have you upgraded them today?",
     "技能让每一枚金币更值钱，今天升级了吗？"),
    ("The lucky wheel refills a free spin every 8 hours.",
     "幸运转盘每8小时补充一次免费机会。"),
    ("Coins keep coming while you are away, up to your vault limit.",
     "你离开时金币也会继续累积，直到金库装满。"),
    ("Quests pay diamonds. Check the quest board now and then!",
     "完成任务可以拿钻石，记得常看任务板！"),
    ("One day our little borough will float among the clouds.",
     "总有一天，我们的小城镇会飘在云端。"),
]

# Opening story. "Openingremarks16" opens page 1 (after a paragraph indent), followed by
# "Openingremarks" and "Openingremarks1"; page 2 shows "Openingremarks2" and "3".
# "Openingremarks4".."Openingremarks10" are the faded lines of pages 4 and 5.
OPENING = [
    ("Openingremarks16",
     "Once upon a time, at the end of a quiet valley road, there was a borough with no houses at all.",
     "很久很久以前，在安静山谷的尽头，有一座连一间房子都没有的小镇。"),
    ("Openingremarks",
     "Grandma left you the deed, a rusty key and a note: \"Build it up, dear.\"",
     "奶奶给你留下了地契、一把生锈的钥匙和一张字条：“好好把它建起来吧，孩子。”"),
    ("Openingremarks1",
     "You count your savings: 20,000 coins. Just enough for a start.",
     "你数了数积蓄：两万金币，刚好够起步。"),
    ("Openingremarks2",
     "Every little hut you place will earn coins, day and night.",
     "你放下的每一间小屋，都会日夜不停地赚金币。"),
    ("Openingremarks3",
     "And two of a kind, put together, become something grander.",
     "而两座一样的建筑合在一起，就会变得更加气派。"),
    ("Openingremarks4", "Huts become cottages.", "小屋变成农舍。"),
    ("Openingremarks5", "Cottages become shops and inns.", "农舍变成商店和客栈。"),
    ("Openingremarks6", "Streets fill with happy townsfolk.", "街道上挤满了快乐的居民。"),
    ("Openingremarks7", "And towers rise toward the sky.", "高塔一座座直入云霄。"),
    ("Openingremarks8", "Welcome, Mayor.", "欢迎你，市长。"),
    ("Openingremarks9", "Your borough is waiting.", "你的城镇正在等你。"),
    ("Openingremarks10", "Let's build!", "开始建造吧！"),
]

# Tutorial bubbles, by bubble index.
GUIDE = [
    ("GuideNpc0", "Hello, Mayor! I'm Pip, your town planner. Let's get this borough going!",
     "你好，市长！我是规划师皮普，让我们把城镇建起来吧！"),
    ("GuideNpc1", "First, tap the build button to buy a Straw Hut.",
     "先点击建造按钮，买一间草棚小屋。"),
    ('GuideNpc2Buy', 'Great! Buy one more hut, then drag one onto the other to merge them.',
     '太棒了！再买一间小屋，然后把一间拖到另一间上，把它们合成。'),
    ("GuideNpc2", "Great! Now drag one hut onto the other to merge them.",
     "太棒了！现在把一间小屋拖到另一间上，把它们合成。"),
    ("GuideNpc3", "A brand-new building! Every new level earns more coins per second.",
     "全新的建筑！每个新等级每秒都能赚更多金币。"),
    ("GuideNpc4", "Buildings keep earning while you're away, so come back to collect!",
     "你离开时建筑也会继续赚钱，记得回来收取！"),
    ("GuideNpc5", "You're a natural! Keep merging and build your city up to the clouds.",
     "你真是天生的建设者！继续合成，把城市建到云端吧！"),
]

# Interface labels, named after their use.
UI = [
    ("UiShop", "Shop", "商店"),
    ("UiBuild", "Build", "建造"),
    ("UiBuy", "Buy", "购买"),
    ("UiQuests", "Quests", "任务"),
    ("UiDailyTasks", "Daily Tasks", "每日任务"),
    ("UiTasks", "Tasks", "任务"),
    ("UiClaim", "Claim", "领取"),
    ("UiSkills", "Skills", "技能"),
    ("UiSkillUpgrade", "Upgrade", "升级"),
    ("UiMax", "Max", "已满级"),
    ("UiLuckyWheel", "Lucky Wheel", "幸运转盘"),
    ("UiSpin", "Spin", "转动"),
    ("UiSpinDiamonds", "Spin for 10 diamonds", "花10钻石转动"),
    ("UiFreeSpins", "Free spins", "免费次数"),
    ("UiDailyReward", "Daily Reward", "每日奖励"),
    ("UiDailyRewardText", "Watch a video to receive today's diamonds!", "观看视频领取今日钻石！"),
    ("UiExchange", "Exchange", "兑换"),
    ("UiExchangeRate", "10,000 coins = 1 path coin", "10000金币 = 1路币"),
    ("UiExchangeMax", "Max", "最大"),
    ("UiExchangeMin", "Min", "最小"),
    ("UiSettings", "Settings", "设置"),
    ("UiSound", "Sound", "音效"),
    ("UiMusic", "Music", "音乐"),
    ("UiOn", "On", "开"),
    ("UiOff", "Off", "关"),
    ("UiClose", "Close", "关闭"),
    ("UiConfirm", "OK", "确定"),
    ("UiCancel", "Cancel", "取消"),
    ("UiCollect", "Collect", "领取"),
    ("UiCollectTriple", "Collect x3", "三倍领取"),
    ("UiWatchVideo", "Watch Video", "观看视频"),
    ("UiContinue", "Continue", "继续"),
    ("UiSpeedUp", "Speed Up", "加速"),
    ("UiSpeedUpText", "Buildings produce twice as fast. Each boost adds 3 hours, up to 12 hours.",
     "建筑生产速度翻倍。\\n每次加速增加3小时，最多12小时。"),
    ("UiSpeedUpBuy", "15 diamonds", "15钻石"),
    ("UiBoosts", "Boosts", "加成"),
    ("UiCoinPack", "Coin Pack", "金币礼包"),
    ("UiCoinPackText", "{0} hours of income, right now", "立即获得{0}小时的收益"),
    ("UiOfflineEarnings", "Welcome Back!", "欢迎回来！"),
    ("UiOfflineTime", "Time away", "离开时长"),
    ("UiLevelUp", "Level Up!", "升级啦！"),
    ("UiLevelRewards", "Level rewards", "等级奖励"),
    ("UiNewBuilding", "New Building!", "新建筑！"),
    ("UiBuildingLevel", "Lv.{0}", "{0}级"),
    ("UiNewPlot", "New plot unlocked", "解锁新地块"),
    ("UiNewRoad", "More citizens on the road", "道路可容纳更多居民"),
    ("UiNextBuilding", "Next building", "下一座建筑"),
    ("UiMergeBox", "Merge Box", "合成宝箱"),
    ("UiMergeBoxText", "Merges left:", "剩余合成次数："),
    ("UiFreeUpgrade", "Lucky Upgrade!", "幸运升级！"),
    ("UiFreeUpgradeText", "Upgrade this building for free?", "要免费升级这座建筑吗？"),
    ("UiFreeBuilding", "Free building", "免费建筑"),
    ("UiLeaderboard", "Leaderboard", "排行榜"),
    ("UiRank", "Rank", "排名"),
    ("UiPlayer", "Mayor", "市长"),
    ("UiPlayerInfo", "Profile", "个人资料"),
    ("UiLevel", "Level", "等级"),
    ("UiTotalEarned", "Total earned", "累计收益"),
    ("UiIncome", "Income", "收益"),
    ("UiCoins", "Coins", "金币"),
    ("UiDiamonds", "Diamonds", "钻石"),
    ("UiPathCoins", "Path coins", "路币"),
    ("UiTrash", "Sell", "出售"),
    ("UiGiftBox", "Gift Box", "礼盒"),
    ("UiRandomPrize", "Surprise!", "惊喜！"),
    ("UiGetPrize", "Get it", "领取奖励"),
    ("UiBalloonTitle", "Balloon Delivery", "热气球快递"),
    ("UiBalloonBoxes", "8 gift boxes", "8个礼盒"),
    ("UiBalloonBoost", "Income x5 for 60 seconds", "60秒内收益×5"),
    ("UiCongratulations", "Congratulations!", "恭喜！"),
    ("UiRateTitle", "Enjoying Merge Borough?", "喜欢《合成小镇》吗？"),
    ("UiRateText", "Rate us 5 stars and receive 30 diamonds!", "给我们五星好评，送你30钻石！"),
    ("UiRateNow", "Rate now", "去评价"),
    ("UiRateLater", "Later", "以后再说"),
    ("UiRateNever", "Don't ask again", "不再提醒"),
    ("UiLoading", "Loading...", "加载中..."),
    ("UiDiamondStore", "Diamond Store", "钻石商店"),
    ("UiMore", "More", "更多"),
    ("UiDefaultName", "Mayor", "市长"),
    # Rewarded videos, the wheel, offline earnings, the daily reward and the "More" panel
    ("AdVideoTitle", "Sponsored video", "赞助视频"),
    ("AdVideoInterstitial", "A short break", "稍作休息"),
    ("AdVideoCountdown", "Your reward arrives in {0} s", "{0}秒后获得奖励"),
    ("UiVideoLoading", "Loading a video...", "视频加载中..."),
    ("UiDailyRewardRange", "5 to 19 diamonds", "5到19颗钻石"),
    ("UiMoreRewards", "Rewards", "奖励"),
    ("UiMoreBoosts", "Boosts", "加成"),
    ("UiMoreCity", "Mayor", "市长"),
    ("UiWheelCoins", "Coins ", "金币"),
    ("UiWheelDay", " day ", "天"),
    ("UiWheelHour", "h", "小时"),
    ("UiWheelSecond", "s", "秒"),
    ("UiWheelTimes", "x", "x"),
    ("SaveNoticeTitle", "Save Repaired", "存档已修复"),
    ("SaveNoticeRestored", "Your save was damaged, so the backup from {0} has been restored. Progress made after it is lost. The damaged files are kept in {1}.",
     "存档已损坏，已恢复{0}的备份，此后的进度已丢失。损坏的文件保存在{1}。"),
    ("SaveNoticeRepaired", "A save file was damaged and has been rebuilt from your last save. Nothing was lost. The damaged file is kept in {0}.",
     "有一个存档文件已损坏，已根据最近一次存档重建，没有丢失任何进度。损坏的文件保存在{0}。"),
    ("SaveNoticeFresh", "Your save was damaged and no backup could be used, so a new town has been started. The damaged files are kept in {0}.",
     "存档已损坏且没有可用的备份，已为你新建一座小镇。损坏的文件保存在{0}。"),
    ("SaveNoticeFileFresh", "A save file was damaged and could not be repaired, so its records start afresh. The damaged file is kept in {0}.",
     "有一个存档文件已损坏且无法修复，其中的记录已重新开始。损坏的文件保存在{0}。"),
    ('SaveNoticeDiskFull', 'Progress is not being saved: the disk is full.',
     '进度未能保存：磁盘已满。'),
    ('SaveNoticeRolledBack', "Part of your save's journal was lost, so your town is back as it was saved at {0}. Progress made after it is lost. The newer files are kept in {1}.",
     '存档的日志有一部分丢失，小镇已回到{0}保存时的状态，此后的进度已丢失。较新的文件保存在{1}。'),
    ('SaveNoticeRolledBackUntimed', "Part of your save's journal was lost, so your town is back at its last complete save. The last moments of play are lost. The newer files are kept in {0}.",
     '存档的日志有一部分丢失，小镇已回到最近一次完整的存档，最后片刻的进度已丢失。较新的文件保存在{0}。'),
    ("SaveNoticeReadOnly", "Your progress cannot be saved: the save folder cannot be written to.",
     "无法保存进度：存档文件夹不可写入。"),
    # --- The board's windows: every number says what it is ---
    ("UiCoinsTimes", "Coins x{0}", "金币 x{0}"),
    ("UiIncomePerSec", "{0}/s income", "每秒收益 {0}"),
    ("UiVideoReward", "+{0} for a video", "看视频 +{0}"),
    ("UiRewardAmount", "Reward {0}", "奖励 {0}"),
    ("UiClaimAll", "Claim all", "全部领取"),
    ("UiCongratulationsText", "Your reward is on its way!", "奖励已发放！"),
    ('DialPrizeGranted', 'Your last lucky-wheel spin was finished for you: its prize has been added.',
     '上次未转完的幸运转盘已为你完成，奖励已发放。'),
    ("UiWonCoins", "You won {0} coins!", "获得{0}金币！"),
    ("UiWonDiamonds", "You won {0} diamonds!", "获得{0}钻石！"),
    ("UiWonGiftBoxes", "You won {0} gift boxes!", "获得{0}个礼盒！"),
    ("UiWonSpeedUp", "You won a {0} s speed-up!", "获得{0}秒加速！"),
    ("UiWonIncomeBoost", "You won coins x{0} for {1} s!", "获得{1}秒金币x{0}！"),
    ("UiAchievementsClaimed", "Achievements claimed", "已领取成就"),
    ("UiBestBuilding", "Best building", "最高建筑"),
    ("UiAchievementsHint", "Achievements are claimed on the Quests board, one at a time.", "成就在任务面板中逐个领取。"),
    ("UiYourDiamonds", "Your diamonds", "你的钻石"),
    ("UiIncomeBase", "Base income", "基础收益"),
    ("UiIncomeNow", "Income now", "当前收益"),
    ("UiDiscountBadge", "-{0}%", "减{0}%"),
    ("UiFreeUpBought", "You bought Lv.{0}", "已购买 Lv.{0}"),
    ("UiFreeUpOffered", "Offered: Lv.{0}", "可升级为 Lv.{0}"),
    ("UiOfflineWithVideo", "With a video: {0}", "看视频可得 {0}"),
]

# Shop, boosts and the coin exchange.
UI += [
    ("UiSpeedUpTimeLeft", "Boost time left", "剩余加速时间"),
]

# Engagement features: the guide's tap hint, the system-style rating dialog.
FEATURES = [
    ("UiTapToGoOn", "Tap to go on", "点击继续"),
    ("UiSysRateTitle", "Rate Merge Borough", "为《合成小镇》评分"),
    ("UiSysRateText", "If you enjoy the game, would you rate it in the store? It only takes a moment.",
     "如果你喜欢这款游戏，愿意去商店给它评个分吗？只需要一小会儿。"),
    ("UiSysRateNow", "Rate now", "现在评分"),
    ("UiSysRateFeedback", "Send feedback", "发送反馈"),
    ("UiSysRateLater", "Remind me later", "稍后提醒我"),
    ("UiSysRateNever", "No, thanks", "不了，谢谢"),
]


# Landmarks along the promenade, in the order of LandmarkInfo ("Landmark1" ...), and the
# landmarks window.
LANDMARKS = [
    ("Ice-cream Cart", "冰淇淋车"),
    ("Flower Arch", "花拱门"),
    ("Music Kiosk", "音乐亭"),
    ("Founder's Statue", "创始人雕像"),
    ("Clock Column", "街钟"),
    ("Grand Arch", "凯旋拱门"),
]
LANDMARK_UI = [
    ("UiLandmarks", "Landmarks", "地标"),
    ("UiLandmarkPay", "Road pays +{0}%", "道路收益 +{0}%"),
    ("UiLandmarkCitizens", "Citizens on the road +{0}", "道路居民 +{0}"),
    ("UiLandmarkBuilt", "Built", "已建成"),
    ("UiLandmarksRoad", "The road pays x{0} · {1} citizens", "道路收益 x{0} · 居民 {1} 人"),
    ("UiLandmarkBought", "{0} now stands by the road", "{0}已建在道路旁"),
    ("NoMorePathCoin", "Not enough path coins", "路币不足"),
]


def all_entries():
    """Every (key, English, Chinese) entry in file order."""
    out = []
    for i, (en, zh) in enumerate(BUILDINGS, start=1):
        out.append(("Building%d" % i, en, zh))
    out += SKILLS + WARNINGS + LABELS + PUSH + RANDOM_EVENTS
    out.append(("dialogue", str(len(DIALOGUE)), str(len(DIALOGUE))))
    for i, (en, zh) in enumerate(DIALOGUE, start=1):
        out.append(("dialogue%d" % i, en, zh))
    out += OPENING + GUIDE + UI + FEATURES
    for i, (en, zh) in enumerate(LANDMARKS, start=1):
        out.append(("Landmark%d" % i, en, zh))
    out += LANDMARK_UI
    return out
